// What the screens draw, in each of the three themes as the app applies them
// to its window: text reads at 4.5:1 on its background, a control's outline
// stands at 3:1 against the page, and a dialog stands apart from the page it
// covers.
#include "App/TestWindow.h"
#include "CaseName.h"
#include "Constants.h"
#include "ContentView.h"
#include "Contrast.h"
#include "TestEnvironment.h"
#include "UserSettings.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJSValue>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include <string>

namespace {

const QUrl kMainWindow(QStringLiteral("qrc:/Varnel/Main.qml"));

struct Theme
{
    const char *name;
    qint64 value;
};

void PrintTo(const Theme &theme, std::ostream *os) { *os << theme.name; }

std::string describe(const QColor &colour, const QColor &background)
{
    return (colour.name(QColor::HexArgb) + QStringLiteral(" on ") + background.name() +
            QStringLiteral(": %1").arg(Contrast::ratio(colour, background), 0, 'f', 2))
        .toStdString();
}

void expectReads(const char *what, const QColor &colour, const QList<QColor> &backgrounds, double minimum)
{
    for (const QColor &background : backgrounds)
        EXPECT_GE(Contrast::ratio(colour, background), minimum) << what << ", " << describe(colour, background);
}

// The pairs of palette colours the screens draw, in a palette the window has.
void expectReadablePalette(const QPalette &palette)
{
    using P = QPalette;
    const auto c = [&palette](P::ColorRole role, P::ColorGroup group = P::Active) {
        return palette.color(group, role);
    };
    const QList<QColor> surfaces{c(P::Window), c(P::Base)};
    const QList<QColor> faces = Utilities::buttonFaces(palette, P::Active);

    expectReads("labels on the page, the cards and rows", c(P::WindowText), surfaces, Contrast::text);
    expectReads("text in fields and the share sheet's text", c(P::Text), surfaces, Contrast::text);
    expectReads("placeholders, section headers and footers", c(P::PlaceholderText), surfaces, Contrast::text);
    expectReads("the Help link", c(P::Link), surfaces, Contrast::text);
    expectReads("button text", c(P::ButtonText), faces + QList<QColor>{c(P::Window)}, Contrast::text);
    expectReads("selected segments and rows", c(P::HighlightedText), {c(P::Highlight)}, Contrast::text);
    expectReads("tool tips", c(P::ToolTipText), {c(P::ToolTipBase)}, Contrast::text);
    // The save dialog's Save button while there is no name.
    // A disabled button is never hovered or pressed: its gradient alone.
    expectReads("a disabled button's text", c(P::ButtonText, P::Disabled),
                Utilities::buttonFaces(palette, P::Disabled).mid(0, 2), Contrast::text);

    expectReads("outlines: fields, pickers, switches, sliders, dialogs", c(P::Mid), surfaces, Contrast::outline);
    expectReads("checked switches and focus frames", c(P::Highlight), surfaces, Contrast::outline);
}

// The red of destructive buttons, icons and warnings, as the screens choose
// it for the window's lightness.
void expectReadableRed(const QPalette &palette)
{
    const QList<QColor> surfaces{palette.color(QPalette::Window), palette.color(QPalette::Base)};
    const QColor red = systemRed(palette.color(QPalette::Window).lightnessF() < 0.5);
    expectReads("red button text and icons", red, Utilities::buttonFaces(palette, QPalette::Active) + surfaces,
                Contrast::text);
}

// Fusion's own colours for a button face, to hold buttonFaces() to them.
QList<QColor> fusionFaces(QQmlEngine &engine, QObject *quickPalette)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls.Fusion
        import QtQuick.Controls.Fusion.impl
        QtObject {
            property QtObject colours
            function faces() {
                const normal = Fusion.buttonColor(colours, false, false, false)
                const hovered = Fusion.buttonColor(colours, false, false, true)
                return [Fusion.gradientStart(normal), Fusion.gradientStop(normal),
                        Fusion.gradientStart(hovered), Fusion.gradientStop(hovered),
                        Fusion.buttonColor(colours, false, true, false), Fusion.buttonColor(colours, false, true, true)]
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> probe(component.createWithInitialProperties({{"colours", QVariant::fromValue(quickPalette)}}));
    if (!probe) {
        ADD_FAILURE() << component.errorString().toStdString();
        return {};
    }
    QVariant faces;
    QMetaObject::invokeMethod(probe.get(), "faces", Q_RETURN_ARG(QVariant, faces));
    QList<QColor> result;
    for (const QVariant &face : faces.value<QJSValue>().toVariant().toList())
        result << face.value<QColor>();
    return result;
}

QQuickItem *item(TestWindow &window, const char *objectName)
{
    return qobject_cast<QQuickItem *>(TestWindow::find(window.window(), QString::fromLatin1(objectName)));
}

QColor colourOf(QObject *object, const char *property = "color")
{
    return object ? object->property(property).value<QColor>() : QColor();
}

QColor borderOf(QObject *object)
{
    return object ? colourOf(object->property("border").value<QObject *>()) : QColor();
}

class ThemeContrast : public testing::TestWithParam<Theme>
{
protected:
    // The app's window in the row's theme, as the app applies it.
    std::unique_ptr<TestWindow> openThemed()
    {
        auto window = std::make_unique<TestWindow>(kMainWindow);
        UserSettings::shared().setTheme(GetParam().value);
        return window;
    }
};

const Theme kThemes[] = {{"System", 0}, {"Dark", 2}, {"Light", 1}};

} // namespace

TEST_P(ThemeContrast, TextAndOutlinesReadInTheWindow)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    const std::unique_ptr<TestWindow> themed = openThemed();
    ASSERT_NE(themed->window(), nullptr);
    TestWindow &window = *themed;
    const QPalette palette = Utilities::windowPalette(window.window());
    expectReadablePalette(palette);
    expectReadableRed(palette);
    EXPECT_EQ(fusionFaces(window.engine(), window.window()->property("palette").value<QObject *>()),
              Utilities::buttonFaces(palette, QPalette::Active));

    // The switches as drawn: the off track's outline against the page.
    QQuickItem *toggle = item(window, "everyoneRowSwitch");
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->property("checked").toBool());
    auto *track = toggle->property("indicator").value<QQuickItem *>();
    expectReads("an off switch's track", borderOf(track), {palette.color(QPalette::Window)}, Contrast::outline);

    // The card's texts on its gradient, highlighted or not.
    auto *view = qobject_cast<ContentView *>(item(window, "calculatorScreen")->property("view").value<QObject *>());
    ASSERT_NE(view, nullptr);
    for (const bool highlight : {true, false}) {
        UserSettings::shared().setHighlightSums(highlight);
        expectReads("the card's texts", view->getForegroundColor(), {view->getLinearColor1(), view->getLinearColor2()},
                    Contrast::text);
    }
}

TEST_P(ThemeContrast, ADialogStandsApartFromThePage)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    const std::unique_ptr<TestWindow> themed = openThemed();
    ASSERT_NE(themed->window(), nullptr);
    TestWindow &window = *themed;
    const QColor page = Utilities::windowPalette(window.window()).color(QPalette::Window);

    // A dialog's text field, framed against the dialog's face.
    window.clickObject(window.window(), QStringLiteral("saveButton"));
    QQuickItem *field = item(window, "descriptionField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasActiveFocus(); }));
    expectReads("a dialog's text field", borderOf(field->property("background").value<QQuickItem *>()), {page},
                Contrast::outline);
    window.key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([field] { return !field->isVisible(); }));

    window.clickObject(window.window(), QStringLiteral("clearButton"));
    QObject *dialog = TestWindow::find(window.window(), QStringLiteral("clearConfirmation"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([dialog] { return dialog->property("opened").toBool(); }));

    // The dimming is the overlay's child that is not the dialog.
    auto *overlay = dialog->property("parent").value<QQuickItem *>();
    ASSERT_NE(overlay, nullptr);
    QColor dimming;
    for (QQuickItem *child : overlay->childItems()) {
        if (child->isVisible() && child->width() == overlay->width() && child->property("color").isValid())
            dimming = colourOf(child);
    }
    ASSERT_TRUE(dimming.isValid());
    // Fusion's own dimming takes 7 % off the page: 1.05:1 against the face.
    const QColor dimmed = Contrast::over(dimming, page);
    auto *face = dialog->property("background").value<QQuickItem *>();
    EXPECT_GE(Contrast::ratio(colourOf(face), dimmed), 1.15) << "the dialog's face, " << describe(colourOf(face), dimmed);
    // On a dark page a darker page adds little: the frame marks the edge.
    if (page.lightnessF() < 0.5)
        expectReads("the dialog's frame", borderOf(face), {dimmed}, Contrast::outline);

    // Its red action button.
    QQuickItem *clear = item(window, "clearConfirmationButton");
    ASSERT_NE(clear, nullptr);
    auto *label = clear->property("contentItem").value<QQuickItem *>();
    expectReads("Clear", colourOf(label), Utilities::buttonFaces(Utilities::windowPalette(window.window()), QPalette::Active),
                Contrast::text);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrast, testing::ValuesIn(kThemes), caseName<Theme>);

// A desktop theme whose own palette reads poorly, as "System" shows it.
TEST(ThemeContrast, APoorPlatformPaletteIsMadeReadable)
{
    QPalette poor;
    const auto set = [&poor](QPalette::ColorRole role, const char *colour) { poor.setColor(role, QColor(colour)); };
    set(QPalette::Window, "#3c3f41");
    set(QPalette::Base, "#2b2b2b");
    set(QPalette::Button, "#45494a");
    set(QPalette::WindowText, "#8a8a8a");
    set(QPalette::Text, "#bbbbbb");
    set(QPalette::ButtonText, "#8a8a8a");
    set(QPalette::Highlight, "#2f65ca");
    set(QPalette::HighlightedText, "#6a6a6a");
    set(QPalette::Mid, "#4a4d4f");
    set(QPalette::Link, "#287bde");
    set(QPalette::ToolTipBase, "#3c3f41");
    set(QPalette::ToolTipText, "#bbbbbb");
    poor.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 60));
    const QPalette readable = Utilities::readablePalette(poor);
    expectReadablePalette(readable);
    // Its backgrounds, and the colours that read already, stay its own.
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::Text,
                                           QPalette::ToolTipBase, QPalette::ToolTipText})
        EXPECT_EQ(readable.color(role), poor.color(role)) << role;
    // A shade moves no further than it must.
    EXPECT_GT(readable.color(QPalette::WindowText).lightness(), poor.color(QPalette::WindowText).lightness());
    EXPECT_LT(readable.color(QPalette::WindowText).lightness(), 200);
}
