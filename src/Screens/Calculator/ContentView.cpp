/*
 * Backs the calculator screen: it turns the shared user settings into results and texts, and holds
 * the screen's own flags for dialogs, focus and colours. Input is written to UserSettings, whose
 * change signals run calculate(); that refreshes the cached results and then tells the view to
 * read them again. Sharing and saving combine those cached results with the settings as they are
 * at that moment, so calculate() must have run after the last change.
 */
#include "ContentView.h"

#include "BillCalculation.h"
#include "BillValidator.h"
#include "Constants.h"
#include "Formatting.h"
#include "Item.h"
#include "ObjectStoreContainer.h"
#include "ObjectStoreError.h"
#include "PersistenceController.h"
#include "SegmentedControlAppearance.h"
#include "StoreOutput.h"
#include "SystemImages.h"
#include "TextFieldSelection.h"
#include "UserSettings.h"
#include "WindowScenes.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <limits>

namespace {

// Both bounds are included: 2147483647 fits, 2147483648 does not. saveThisBill() relies on this
// before it narrows its values.
bool fitsInt32(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

// The highlighted card's gradient: deep shades of the desktop's pink and red,
// which its white texts read on in either scheme.
QColor cardPink() { return QColor(0xD3, 0x0F, 0x45); }
QColor cardRed() { return systemRed(false); }

} // namespace

ContentView::ContentView(QObject *parent)
    : QObject(parent), m_textFieldSelection(TextFieldSelection::acquire())
{
    SystemImages::prepare();
    QFont titleFont;
    titleFont.setPixelSize(static_cast<int>(fontSize1));
    SegmentedControlAppearance::shared().setTitleFont(titleFont);

    // These settings feed the calculation, so a change to one of them runs it again. A change of
    // refreshInfo starts a run without any setting having changed.
    UserSettings *settings = &UserSettings::shared();
    connect(settings, &UserSettings::billChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::peopleChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::serviceChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::tipFromEveryoneChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::roundTipChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::roundShareChanged, this, &ContentView::calculate);
    connect(this, &ContentView::refreshInfoChanged, this, &ContentView::calculate);

    // The card colours depend on both the highlight setting and the colour scheme, so either
    // change is passed on as colorsChanged.
    connect(settings, &UserSettings::highlightSumsChanged, this, &ContentView::colorsChanged);
    connect(this, &ContentView::colorSchemeChanged, this, &ContentView::colorsChanged);
    // Showing the currency alters how amounts are written, not their values, so the texts are read
    // again without a new calculation.
    connect(settings, &UserSettings::showCurrencyChanged, this, &ContentView::amountTextsChanged);
}

ContentView::~ContentView() = default;

// Updates every cached result before it emits anything, so a slot that reads several of them sees
// one consistent set. m_results keeps the amounts in cents for the texts; the members taken from
// amount() are what saveThisBill() stores.
void ContentView::calculate()
{
    const UserSettings &settings = UserSettings::shared();
    m_results = BillCalculation::calculate({settings.bill(), settings.people(), settings.service(),
                                            settings.serviceGood(), settings.serviceExcellent(),
                                            settings.tipFromEveryone(), settings.roundTip(), settings.roundShare()});
    m_sumTotal = BillCalculation::amount(m_results.sumTotal);
    m_sumTip = BillCalculation::amount(m_results.sumTip);
    m_grandTotal = BillCalculation::amount(m_results.grandTotal);
    m_sumShare = BillCalculation::amount(m_results.sumShare);
    // Kept when unchanged: a run then makes no allocation.
    if (m_strTip != m_results.strTip())
        m_strTip = m_results.strTip();
    emit resultsChanged();
    emit amountTextsChanged();
}

void ContentView::minusButton()
{
    UserSettings &settings = UserSettings::shared();
    // Stops at one person, so the share is not divided among none by this button. calculate()
    // below runs even when the count stays as it was.
    if (settings.people() > 1)
        settings.setPeople(settings.people() - 1);
    calculate();
}

void ContentView::plusButton()
{
    UserSettings &settings = UserSettings::shared();
    // Adding 1 to the largest qint64 would be signed overflow, which is undefined in C++, so the
    // count stays there.
    if (settings.people() < std::numeric_limits<qint64>::max())
        settings.setPeople(settings.people() + 1);
    calculate();
}

void ContentView::onAppear()
{
    tidyCatalystWindow();
    UserSettings &settings = UserSettings::shared();
    // A stored count can be 0 or negative; it is raised to 1 before the first calculation uses it.
    if (settings.people() < 1)
        settings.setPeople(1);
    calculate();
}

void ContentView::tidyCatalystWindow()
{
    const auto windows = WindowScenes::windows();
    // Repeating this on each appearance is harmless: WindowScenes connects to a window's screen
    // changes once and afterwards just replaces the wanted size. The height of 800 is lowered
    // where the screen has less room.
    for (QQuickWindow *window : windows)
        WindowScenes::setMinimumSize(window, QSize(500, 800));
}

// Returns false for text that is not well formed and leaves the stored bill as it was. Empty text
// counts as 0, so it is stored and returns true.
bool ContentView::commitBill(const QString &text)
{
    const auto amount = BillValidator::amount(text);
    if (!amount)
        return false;
    UserSettings::shared().setBill(*amount);
    return true;
}

void ContentView::clearBill()
{
    // There is no direct calculate() call here: the results follow through the change signals
    // connected in the constructor. The tip percentages and the display settings are left alone.
    UserSettings &settings = UserSettings::shared();
    settings.setBill(0.0);
    settings.setPeople(minPeople);
    settings.setService(segServicePoor);
    settings.setTipFromEveryone(false);
    settings.setRoundTip(false);
    settings.setRoundShare(false);
}

// Builds the text from the cached amounts and the current settings. The amounts go through
// amountText(), so the shared text shows the currency exactly when the screen does.
QString ContentView::shareString() const
{
    const UserSettings &settings = UserSettings::shared();
    const qint64 people = settings.people();
    const qint64 service = settings.service();
    const QString serviceWord = strService(service);
    const qint64 percent = BillCalculation::tipPercentage(service, settings.serviceGood(), settings.serviceExcellent());

    QString text = QStringLiteral("Based on ") + QString::number(people) + QStringLiteral(" people dining.")
        + QStringLiteral("\nThe bill came to ") + amountText(m_results.sumTotal) + QStringLiteral("\n")
        + QStringLiteral("Service was ") + serviceWord + QStringLiteral(", ");
    // Only level 0 counts as no tip here, although any level other than
    // good and excellent is called poor above.
    if (service == segServicePoor)
        text += QStringLiteral("no tip given");
    else
        text += QStringLiteral("tip given ") + amountText(m_results.sumTip);
    text += QStringLiteral("\n\nGrand total to pay ") + amountText(m_results.grandTotal) + QStringLiteral("\n");
    // With one person the share equals no split at all, so the lines about everyone, and the note
    // on a rounded share below, are left out.
    if (people != 1) {
        text += QStringLiteral("Everyone pays ") + amountText(m_results.sumShare) + QStringLiteral("\n");
        if (settings.tipFromEveryone())
            text += QStringLiteral("(Everyone is paying a tip)\n");
    }
    if (settings.roundShare() && people != 1)
        text += QStringLiteral("\nThe share has been rounded up.");
    // Rounding is mentioned only when a tip was given: at level 0 the text has already said there
    // was none.
    if (settings.roundTip() && service != segServicePoor)
        text += QStringLiteral("\nThe tip has been rounded up.");
    if (service != segServicePoor) {
        text += QStringLiteral("\n\nThe tip is calculated as ") + QString::number(percent) + QStringLiteral("% of ")
            + amountText(m_results.sumTotal);
    }
    return text;
}

void ContentView::copyButton()
{
    QGuiApplication::clipboard()->setText(shareString());
    setShowCopied(!m_showCopied);
}

void ContentView::shareButton()
{
    emit shareRequested(shareString());
}

void ContentView::historyButton()
{
    setShowHistory(!m_showHistory);
    // Focus is dropped only when the history opens; closing it leaves the focus flag untouched.
    if (m_showHistory)
        setIsTextFieldFocused(false);
}

void ContentView::saveButton()
{
    setSaveDialog(!m_saveDialog);
    // Each press empties the description, so text from an earlier bill is not carried into the
    // next one.
    setBillDescription(QString());
}

bool ContentView::saveThisBill()
{
    const UserSettings &settings = UserSettings::shared();
    // The record holds both as 32-bit numbers: a value beyond them is
    // refused rather than stored as another.
    if (!fitsInt32(settings.people()) || !fitsInt32(settings.service())) {
        setSaveError(tr("The number of people or the service level is too large to be stored."));
        return false;
    }
    ManagedObjectContext *context = viewContext();
    auto *newItem = new Item(context);
    newItem->setTimestamp(QDateTime::currentDateTime());
    // Exactly the empty text: blanks are a description too.
    if (m_billDescription.isEmpty())
        setBillDescription(strBill);
    newItem->setRef(m_billDescription);
    newItem->setBill(settings.bill());
    newItem->setPeople(static_cast<qint32>(settings.people()));
    newItem->setService(static_cast<qint32>(settings.service()));
    // The total is the grand total, not the bill alone. These three come from the last calculate()
    // run, while the other fields are read from the settings now.
    newItem->setTotal(m_grandTotal);
    newItem->setShare(m_sumShare);
    newItem->setTip(m_sumTip);
    newItem->setEveryone(settings.tipFromEveryone());
    newItem->setRoundtip(settings.roundTip());
    newItem->setRoundshare(settings.roundShare());
    try {
        context->save();
        return true;
    } catch (const ObjectStoreError &error) {
        Store::printUnresolvedError(error);
        // Nothing half-written stays behind: the screen goes on as before
        // and Save can be tried again.
        context->deleteObject(newItem);
        setSaveError(Store::failureReason(error));
        return false;
    }
}

QColor ContentView::getLinearColor1() const
{
    // The highlight takes precedence over the scheme. Without it, both gradient ends return the
    // same black or white, which makes the card a plain surface.
    if (UserSettings::shared().highlightSums())
        return cardPink();
    return m_colorScheme == Dark ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ContentView::getLinearColor2() const
{
    if (UserSettings::shared().highlightSums())
        return cardRed();
    return m_colorScheme == Dark ? QColor(Qt::black) : QColor(Qt::white);
}

QString ContentView::grandTotalText() const { return amountText(m_results.grandTotal); }
QString ContentView::sumShareText() const { return amountText(m_results.sumShare); }
QString ContentView::sumTipText() const { return amountText(m_results.sumTip); }

QString ContentView::amountText(Cents cents)
{
    // The text is made from whole cents, not from the double members, so binary rounding cannot
    // show up in it.
    const QByteArray decimal = BillCalculation::decimalText(cents);
    return UserSettings::shared().showCurrency() ? formattedWithCurrency(decimal) : formattedWithSeparator(decimal);
}

QColor ContentView::getForegroundColor() const
{
    // The highlighted card is dark in either scheme, so its text is white even in the light one.
    if (m_colorScheme == Dark || UserSettings::shared().highlightSums())
        return QColor(Qt::white);
    return QColor(Qt::black);
}

// Shared body of the plain setters. The field is stored before the signal is emitted, so slots
// read the new value, and an equal value emits nothing, which ends a two-way binding instead of
// looping.
template <typename T>
void ContentView::assign(T &field, const T &value, void (ContentView::*changed)())
{
    if (field == value)
        return;
    field = value;
    emit(this->*changed)();
}

ManagedObjectContext *ContentView::viewContext() const
{
    // A context that was set wins; with none, or after setting null, the shared container's
    // context is used. The caller gets a plain pointer and must not delete it.
    if (m_viewContext)
        return m_viewContext;
    return PersistenceController::shared().container->viewContext().get();
}

void ContentView::setViewContext(ManagedObjectContext *context)
{
    if (m_viewContext == context)
        return;
    m_viewContext = context;
    emit viewContextChanged();
}

void ContentView::setColorScheme(ColorScheme value) { assign(m_colorScheme, value, &ContentView::colorSchemeChanged); }
void ContentView::setIsTextFieldFocused(bool value)
{
    assign(m_isTextFieldFocused, value, &ContentView::isTextFieldFocusedChanged);
}
void ContentView::setRefreshInfo(bool value) { assign(m_refreshInfo, value, &ContentView::refreshInfoChanged); }
void ContentView::setShowSettings(bool value) { assign(m_showSettings, value, &ContentView::showSettingsChanged); }
void ContentView::setShowHistory(bool value) { assign(m_showHistory, value, &ContentView::showHistoryChanged); }
void ContentView::setShowCopied(bool value) { assign(m_showCopied, value, &ContentView::showCopiedChanged); }
void ContentView::setShowClear(bool value) { assign(m_showClear, value, &ContentView::showClearChanged); }
void ContentView::setSaveDialog(bool value) { assign(m_saveDialog, value, &ContentView::saveDialogChanged); }
void ContentView::setBillDescription(const QString &value)
{
    assign(m_billDescription, value, &ContentView::billDescriptionChanged);
}
void ContentView::setSaveError(const QString &value) { assign(m_saveError, value, &ContentView::saveErrorChanged); }
