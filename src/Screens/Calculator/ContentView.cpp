#include "ContentView.h"

#include "ActivitySheet.h"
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

#include <charconv>
#include <limits>
#include <optional>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Amounts of one run, in cents.
struct Cents
{
    Int128 total = 0;
    Int128 baseTip = 0;
    Int128 tip = 0;
    Int128 grandTotal = 0;
    Int128 share = 0;
};

// Division rounded toward +infinity, for a positive divisor.
template <typename Int>
Int ceilDiv(Int value, Int divisor)
{
    Int quotient = value / divisor;
    if (value % divisor > 0)
        ++quotient;
    return quotient;
}

// The nine steps in Int arithmetic; none when a step leaves Int's range.
template <typename Int>
std::optional<Cents> computeCents(qint64 total, qint64 percent, qint64 people, bool everyone, bool roundTip,
                                  bool roundShare)
{
    const Int count = people;
    Int tipHundredths;
    if (__builtin_mul_overflow(Int(total), Int(percent), &tipHundredths))
        return std::nullopt;
    // The tip for the bill, cut toward zero to the cent.
    const Int baseTip = tipHundredths / 100;
    Int tip = baseTip;
    if (everyone && __builtin_mul_overflow(baseTip, count, &tip))
        return std::nullopt;
    if (roundTip && __builtin_mul_overflow(ceilDiv<Int>(tip, 100), Int(100), &tip))
        return std::nullopt;
    Int grandTotal;
    if (__builtin_add_overflow(Int(total), tip, &grandTotal))
        return std::nullopt;
    Int share;
    if (roundShare) {
        // The exact share goes up to the whole unit, so the table never
        // pays less than the bill.
        Int unitDivisor;
        if (__builtin_mul_overflow(count, Int(100), &unitDivisor)
            || __builtin_mul_overflow(ceilDiv<Int>(grandTotal, unitDivisor), Int(100), &share)
            || __builtin_mul_overflow(share, count, &grandTotal))
            return std::nullopt;
    } else {
        share = grandTotal / count;
    }
    return Cents{total, baseTip, tip, grandTotal, share};
}

// 64 bits serve every ordinary bill; 128 bits, which the bill (below 10^17
// cents) times any percentage fits, the rest.
std::optional<Cents> computeCents(qint64 total, qint64 percent, qint64 people, bool everyone, bool roundTip,
                                  bool roundShare)
{
    if (auto cents = computeCents<qint64>(total, percent, people, everyone, roundTip, roundShare))
        return cents;
    return computeCents<Int128>(total, percent, people, everyone, roundTip, roundShare);
}

// Cents to units of currency; from 64 bits when they fit, the cheap way.
double toAmount(Int128 cents)
{
    if (cents >= std::numeric_limits<qint64>::min() && cents <= std::numeric_limits<qint64>::max())
        return static_cast<double>(static_cast<qint64>(cents)) / 100.0;
    return static_cast<double>(cents) / 100.0;
}

// Appends "%.2f" of an amount in cents, without the locale: point, two
// decimals. Returns the new end.
template <typename UInt>
char *appendFixedTwoDecimals(char *out, bool negative, UInt magnitude)
{
    char digits[48];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        if (length == 2)
            digits[length++] = '.';
    } while (magnitude > 0 || length < 4);
    if (negative)
        *out++ = '-';
    while (length > 0)
        *out++ = digits[--length];
    return out;
}

char *appendFixedTwoDecimals(char *out, Int128 cents)
{
    const UInt128 magnitude = cents < 0 ? UInt128(0) - UInt128(cents) : UInt128(cents);
    if (magnitude <= std::numeric_limits<quint64>::max())
        return appendFixedTwoDecimals(out, cents < 0, static_cast<quint64>(magnitude));
    return appendFixedTwoDecimals(out, cents < 0, magnitude);
}

char *appendText(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// An amount of the summary text, in the style the whole screen uses.
QString amountText(double value)
{
    return UserSettings::shared().showCurrency() ? formattedWithCurrency(value) : formattedWithSeparator(value);
}

bool fitsInt32(qint64 value)
{
    return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max();
}

QColor pink(bool dark) { return dark ? QColor(0xFF, 0x37, 0x5F) : QColor(0xFF, 0x2D, 0x55); }
QColor red(bool dark) { return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30); }

} // namespace

ContentView::ContentView(QObject *parent)
    : QObject(parent), m_textFieldSelection(TextFieldSelection::acquire())
{
    SystemImages::prepare();
    QFont titleFont;
    titleFont.setPixelSize(static_cast<int>(fontSize1));
    SegmentedControlAppearance::shared().setTitleFont(titleFont);

    UserSettings *settings = &UserSettings::shared();
    connect(settings, &UserSettings::billChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::peopleChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::serviceChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::tipFromEveryoneChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::roundTipChanged, this, &ContentView::calculate);
    connect(settings, &UserSettings::roundShareChanged, this, &ContentView::calculate);
    connect(this, &ContentView::refreshInfoChanged, this, &ContentView::calculate);

    connect(settings, &UserSettings::highlightSumsChanged, this, &ContentView::colorsChanged);
    connect(this, &ContentView::colorSchemeChanged, this, &ContentView::colorsChanged);
}

ContentView::~ContentView() = default;

void ContentView::calculate()
{
    const UserSettings &settings = UserSettings::shared();
    // A bill beyond the exact range computes as 0; a head count below 1,
    // which the screen never leaves, as 1.
    const qint64 total = toCents(settings.bill()).value_or(0);
    const qint64 people = std::max<qint64>(settings.people(), 1);
    qint64 percent = 0;
    if (settings.service() == segServiceGood)
        percent = settings.serviceGood();
    else if (settings.service() == segServiceExcellent)
        percent = settings.serviceExcellent();

    const bool everyone = settings.tipFromEveryone();
    auto cents = computeCents(total, percent, people, everyone, settings.roundTip(), settings.roundShare());
    if (!cents) {
        // Only absurd percentages and head counts leave 128 bits: show no
        // amounts rather than wrong ones.
        cents = computeCents(0, 0, people, everyone, settings.roundTip(), settings.roundShare());
    }

    m_sumTotal = toAmount(cents->total);
    m_sumTip = toAmount(cents->tip);
    m_grandTotal = toAmount(cents->grandTotal);
    m_sumShare = toAmount(cents->share);
    // "(" base tip " x " head count ")": at most 1 + 41 + 3 + 19 + 1 characters.
    char bracket[72];
    char *end = bracket;
    if (everyone) {
        end = appendText(end, "(");
        end = appendFixedTwoDecimals(end, cents->baseTip);
        end = appendText(end, " x ");
        end = std::to_chars(end, bracket + sizeof bracket, people).ptr;
        end = appendText(end, ")");
    }
    // Kept when unchanged: a run then makes no allocation.
    const QLatin1StringView strTip(bracket, end - bracket);
    if (m_strTip != strTip)
        m_strTip = strTip;
    emit resultsChanged();
}

void ContentView::minusButton()
{
    UserSettings &settings = UserSettings::shared();
    if (settings.people() > 1)
        settings.setPeople(settings.people() - 1);
    calculate();
}

void ContentView::plusButton()
{
    UserSettings &settings = UserSettings::shared();
    if (settings.people() < std::numeric_limits<qint64>::max())
        settings.setPeople(settings.people() + 1);
    calculate();
}

void ContentView::onAppear()
{
    tidyCatalystWindow();
    UserSettings &settings = UserSettings::shared();
    if (settings.people() < 1)
        settings.setPeople(1);
    calculate();
}

void ContentView::tidyCatalystWindow()
{
    const auto windows = WindowScenes::windows();
    for (QQuickWindow *window : windows)
        window->setMinimumSize(QSize(500, 800));
}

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
    UserSettings &settings = UserSettings::shared();
    settings.setBill(0.0);
    settings.setPeople(minPeople);
    settings.setService(segServicePoor);
    settings.setTipFromEveryone(false);
    settings.setRoundTip(false);
    settings.setRoundShare(false);
}

QString ContentView::shareString() const
{
    const UserSettings &settings = UserSettings::shared();
    const qint64 people = settings.people();
    const qint64 service = settings.service();
    QString serviceWord = QStringLiteral("Poor");
    qint64 percent = 0;
    if (service == segServiceGood) {
        serviceWord = QStringLiteral("Good");
        percent = settings.serviceGood();
    } else if (service == segServiceExcellent) {
        serviceWord = QStringLiteral("Excellent");
        percent = settings.serviceExcellent();
    }

    QString text = QStringLiteral("Based on ") + QString::number(people) + QStringLiteral(" people dining.")
        + QStringLiteral("\nThe bill came to ") + amountText(m_sumTotal) + QStringLiteral("\n")
        + QStringLiteral("Service was ") + serviceWord + QStringLiteral(", ");
    // Only level 0 counts as no tip here, although any level other than
    // good and excellent is called poor above.
    if (service == segServicePoor)
        text += QStringLiteral("no tip given");
    else
        text += QStringLiteral("tip given ") + amountText(m_sumTip);
    text += QStringLiteral("\n\nGrand total to pay ") + amountText(m_grandTotal) + QStringLiteral("\n");
    if (people != 1) {
        text += QStringLiteral("Everyone pays ") + amountText(m_sumShare) + QStringLiteral("\n");
        if (settings.tipFromEveryone())
            text += QStringLiteral("(Everyone is paying a tip)\n");
    }
    if (settings.roundShare() && people != 1)
        text += QStringLiteral("\nThe share has been rounded up.");
    if (settings.roundTip() && service != segServicePoor)
        text += QStringLiteral("\nThe tip has been rounded up.");
    if (service != segServicePoor) {
        text += QStringLiteral("\n\nThe tip is calculated as ") + QString::number(percent) + QStringLiteral("% of ")
            + amountText(m_sumTotal);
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
    ActivitySheet::shared().present(shareString());
}

void ContentView::historyButton()
{
    setShowHistory(!m_showHistory);
    if (m_showHistory)
        setIsTextFieldFocused(false);
}

void ContentView::saveButton()
{
    setSaveDialog(!m_saveDialog);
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
    const bool dark = m_colorScheme == Dark;
    if (UserSettings::shared().highlightSums())
        return pink(dark);
    return dark ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ContentView::getLinearColor2() const
{
    const bool dark = m_colorScheme == Dark;
    if (UserSettings::shared().highlightSums())
        return red(dark);
    return dark ? QColor(Qt::black) : QColor(Qt::white);
}

QColor ContentView::getForegroundColor() const
{
    if (m_colorScheme == Dark || UserSettings::shared().highlightSums())
        return QColor(Qt::white);
    return QColor(Qt::black);
}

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
