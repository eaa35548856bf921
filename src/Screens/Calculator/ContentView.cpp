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
