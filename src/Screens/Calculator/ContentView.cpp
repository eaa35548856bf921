#include "ContentView.h"

#include "BillValidator.h"
#include "Constants.h"
#include "Formatting.h"
#include "SegmentedControlAppearance.h"
#include "SystemImages.h"
#include "TextFieldSelection.h"
#include "UserSettings.h"
#include "WindowScenes.h"

#include <QQuickWindow>

#include <limits>
#include <optional>

namespace {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// Amounts of one run, in cents. The bill (below 10^17 cents) times any
// 64-bit percentage fits 128 bits; only the later steps can overflow.
struct Cents
{
    Int128 total = 0;
    Int128 baseTip = 0;
    Int128 tip = 0;
    Int128 grandTotal = 0;
    Int128 share = 0;
};

// Division rounded toward +infinity, for a positive divisor.
Int128 ceilDiv(Int128 value, Int128 divisor)
{
    Int128 quotient = value / divisor;
    if (value % divisor > 0)
        ++quotient;
    return quotient;
}

std::optional<Cents> computeCents(Int128 total, qint64 percent, qint64 people, bool everyone, bool roundTip,
                                  bool roundShare)
{
    Cents c;
    c.total = total;
    // The tip for the bill, cut toward zero to the cent.
    c.baseTip = total * percent / 100;
    c.tip = c.baseTip;
    if (everyone && __builtin_mul_overflow(c.baseTip, Int128(people), &c.tip))
        return std::nullopt;
    if (roundTip && __builtin_mul_overflow(ceilDiv(c.tip, 100), Int128(100), &c.tip))
        return std::nullopt;
    if (__builtin_add_overflow(c.total, c.tip, &c.grandTotal))
        return std::nullopt;
    if (roundShare) {
        // The exact share goes up to the whole unit, so the table never
        // pays less than the bill.
        const Int128 units = ceilDiv(c.grandTotal, Int128(people) * 100);
        if (__builtin_mul_overflow(units, Int128(100), &c.share)
            || __builtin_mul_overflow(c.share, Int128(people), &c.grandTotal))
            return std::nullopt;
    } else {
        c.share = c.grandTotal / people;
    }
    return c;
}

double toAmount(Int128 cents)
{
    return static_cast<double>(cents) / 100.0;
}

// "%.2f" of an amount in cents, without the locale: point, two decimals.
QString fixedTwoDecimals(Int128 cents)
{
    UInt128 magnitude = cents < 0 ? UInt128(0) - UInt128(cents) : UInt128(cents);
    char digits[48];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        if (length == 2)
            digits[length++] = '.';
    } while (magnitude > 0 || length < 4);
    QString text;
    text.reserve(length + 1);
    if (cents < 0)
        text.append(QLatin1Char('-'));
    while (length > 0)
        text.append(QLatin1Char(digits[--length]));
    return text;
}

const QColor pink(bool dark) { return dark ? QColor(0xFF, 0x37, 0x5F) : QColor(0xFF, 0x2D, 0x55); }
const QColor red(bool dark) { return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30); }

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
    const Int128 total = toCents(settings.bill()).value_or(0);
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
    m_strTip.clear();
    if (everyone) {
        m_strTip = QLatin1Char('(') + fixedTwoDecimals(cents->baseTip) + QLatin1String(" x ")
            + QString::number(people) + QLatin1Char(')');
    }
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
