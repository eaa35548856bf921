#include "Utilities.h"

#include "Contrast.h"
#include "DesktopColorScheme.h"
#include "UserSettings.h"
#include "WindowScenes.h"

#include <QColor>
#include <QMetaProperty>
#include <QQuickWindow>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <utility>

namespace {

// The colour roles of a palette and the names QML's palette groups give them.
constexpr std::array<std::pair<QPalette::ColorRole, const char *>, 20> kRoles{{
    {QPalette::Window, "window"},
    {QPalette::WindowText, "windowText"},
    {QPalette::Base, "base"},
    {QPalette::AlternateBase, "alternateBase"},
    {QPalette::Text, "text"},
    {QPalette::PlaceholderText, "placeholderText"},
    {QPalette::Button, "button"},
    {QPalette::ButtonText, "buttonText"},
    {QPalette::BrightText, "brightText"},
    {QPalette::Light, "light"},
    {QPalette::Midlight, "midlight"},
    {QPalette::Mid, "mid"},
    {QPalette::Dark, "dark"},
    {QPalette::Shadow, "shadow"},
    {QPalette::Highlight, "highlight"},
    {QPalette::HighlightedText, "highlightedText"},
    {QPalette::Link, "link"},
    {QPalette::LinkVisited, "linkVisited"},
    {QPalette::ToolTipBase, "toolTipBase"},
    {QPalette::ToolTipText, "toolTipText"},
}};

constexpr std::array<std::pair<QPalette::ColorGroup, const char *>, 3> kGroups{{
    {QPalette::Active, "active"},
    {QPalette::Inactive, "inactive"},
    {QPalette::Disabled, "disabled"},
}};

QMetaProperty paletteProperty(QQuickWindow *window)
{
    const QMetaObject *meta = window->metaObject();
    return meta->property(meta->indexOfProperty("palette"));
}

// Qt Quick keeps a window's palette as a QML palette object with one colour
// group per state; its colours are reached through the property system, the
// public way in while QQuickWindow has no C++ setter for a QPalette. Visits
// each group with its QML colour group.
void forEachColorGroup(QQuickWindow *window, const std::function<void(QPalette::ColorGroup, QObject *)> &visit)
{
    QObject *quickPalette = window->property("palette").value<QObject *>();
    if (!quickPalette)
        return;
    for (const auto &[group, groupName] : kGroups) {
        if (QObject *colorGroup = quickPalette->property(groupName).value<QObject *>())
            visit(group, colorGroup);
    }
}

void applyPalette(QQuickWindow *window, const QPalette &palette)
{
    forEachColorGroup(window, [&palette](QPalette::ColorGroup group, QObject *colorGroup) {
        for (const auto &[role, roleName] : kRoles)
            colorGroup->setProperty(roleName, palette.color(group, role));
    });
}

void followSystem(QQuickWindow *window)
{
    // Qt 6.4 crashes resetting a window palette that was never made; asking
    // for it makes it.
    window->property("palette");
    // Resetting drops the window's own palette, so it shows the platform
    // theme's again; where a shade of it would not read, the window gets the
    // platform's palette with that shade moved.
    const QMetaProperty property = paletteProperty(window);
    if (property.isResettable())
        property.reset(window);
    const QPalette platform = Utilities::windowPalette(window);
    const QPalette readable = Utilities::readablePalette(platform);
    if (readable != platform)
        applyPalette(window, readable);
}

void followDesktop(QQuickWindow *window)
{
    // The portal's explicit choice wins over the platform theme, which
    // does not read it on portal-based desktops.
    switch (DesktopColorScheme::shared().preference()) {
    case DesktopColorScheme::PreferDark:
        applyPalette(window, Utilities::darkPalette());
        break;
    case DesktopColorScheme::PreferLight:
        applyPalette(window, Utilities::lightPalette());
        break;
    case DesktopColorScheme::NoPreference:
        followSystem(window);
        break;
    }
}

// One colour per role, in the order of kRoles.
using Colors = std::array<const char *, kRoles.size()>;

void setGroup(QPalette &palette, QPalette::ColorGroup group, const Colors &colors)
{
    for (std::size_t i = 0; i < kRoles.size(); ++i)
        palette.setColor(group, kRoles[i].first, QColor(colors[i]));
}

// Active and inactive windows look alike; disabled controls have their own.
QPalette paletteOf(const Colors &active, const Colors &disabled)
{
    QPalette palette;
    setGroup(palette, QPalette::Active, active);
    setGroup(palette, QPalette::Inactive, active);
    setGroup(palette, QPalette::Disabled, disabled);
    return palette;
}

} // namespace

Utilities::Utilities(QObject *parent) : QObject(parent) {}

void Utilities::overrideDisplayMode()
{
    // A fresh settings object reads what is stored; it never saves.
    const qint64 theme = UserSettings().theme();

    QQuickWindow *window = WindowScenes::firstWindow();
    if (!window)
        return;
    if (theme == 2)
        applyPalette(window, darkPalette());
    else if (theme == 1)
        applyPalette(window, lightPalette());
    else
        followDesktop(window);
}

QPalette Utilities::windowPalette(QQuickWindow *window)
{
    QPalette palette;
    forEachColorGroup(window, [&palette](QPalette::ColorGroup group, QObject *colorGroup) {
        for (const auto &[role, roleName] : kRoles)
            palette.setColor(group, role, colorGroup->property(roleName).value<QColor>());
    });
    return palette;
}

QList<QColor> Utilities::buttonFaces(const QPalette &palette, QPalette::ColorGroup group)
{
    // Fusion's button colour: the palette's, lighter the darker it is, less
    // saturated, and a little darker unless hovered; its gradient runs from
    // 124 % to 102 % of that, and a pressed button is flat and darker still.
    const auto buttonColor = [&palette, group](bool hovered) {
        QColor colour = palette.color(group, QPalette::Button);
        colour = colour.lighter(100 + std::max(1, (180 - qGray(colour.rgb())) / 6));
        colour.setHsv(colour.hue(), static_cast<int>(colour.saturation() * 0.75), colour.value());
        return hovered ? colour : colour.darker(104);
    };
    const QColor normal = buttonColor(false);
    const QColor hovered = buttonColor(true);
    return {normal.lighter(124), normal.lighter(102), hovered.lighter(124),
            hovered.lighter(102), normal.darker(110),    hovered.darker(110)};
}

QPalette Utilities::readablePalette(const QPalette &palette)
{
    QPalette result = palette;
    for (const auto &[group, groupName] : kGroups) {
        const auto colour = [&result, group = group](QPalette::ColorRole role) { return result.color(group, role); };
        const auto make = [&result, group = group](QPalette::ColorRole role, const QList<QColor> &backgrounds,
                                                    double minimum) {
            result.setColor(group, role, Contrast::readable(result.color(group, role), backgrounds, minimum));
        };
        const QList<QColor> surfaces{colour(QPalette::Window), colour(QPalette::Base)};
        // Outlines first: the highlight is also a background of text.
        make(QPalette::Mid, surfaces, Contrast::outline);
        make(QPalette::Highlight, surfaces, Contrast::outline);
        // Labels stand on the window and on the cards and rows of the base.
        make(QPalette::WindowText, surfaces, Contrast::text);
        make(QPalette::Text, surfaces, Contrast::text);
        make(QPalette::PlaceholderText, surfaces, Contrast::text);
        make(QPalette::Link, surfaces, Contrast::text);
        // A flat button shows its text on the window.
        make(QPalette::ButtonText, buttonFaces(result, group) << colour(QPalette::Window), Contrast::text);
        make(QPalette::HighlightedText, {colour(QPalette::Highlight)}, Contrast::text);
        make(QPalette::ToolTipText, {colour(QPalette::ToolTipBase)}, Contrast::text);
    }
    return result;
}

QPalette Utilities::darkPalette()
{
    static const QPalette palette = [] {
        // Text at 4.5:1 and outlines (mid) at 3:1 on the window and the
        // base; buttons dark enough for the red of destructive ones; dark
        // text on the accent.
        const Colors active{"#2a2e32", "#fcfcfc", "#1b1e20", "#232629", "#fcfcfc", "#959a9f",
                            "#272a2e", "#fcfcfc", "#ffffff", "#474d54", "#3a3f45", "#767c82",
                            "#1b1e20", "#0a0b0c", "#3daee9", "#1b1e20", "#3da5f4", "#9b59b6",
                            "#31363b", "#fcfcfc"};
        const Colors disabled{"#272b2f", "#a0a3a6", "#1e2124", "#25292c", "#a0a3a6", "#8d9195",
                              "#25282b", "#a8abae", "#a0a0a0", "#3d4248", "#33383d", "#5d6268",
                              "#191b1d", "#0a0b0c", "#3f4449", "#d3d5d7", "#6f9cc2", "#8a6a9a",
                              "#31363b", "#fcfcfc"};
        return paletteOf(active, disabled);
    }();
    return palette;
}

QPalette Utilities::lightPalette()
{
    static const QPalette palette = [] {
        // Text at 4.5:1 and outlines (mid) at 3:1 on the window and the
        // base; an accent deep enough for a focus frame and white text.
        const Colors active{"#eff0f1", "#232627", "#ffffff", "#f7f7f7", "#232627", "#676b6e",
                            "#fcfcfc", "#232627", "#ffffff", "#ffffff", "#f4f5f5", "#82888e",
                            "#9fa3a6", "#474a4c", "#1373a5", "#ffffff", "#1d6ea6", "#7f3aa8",
                            "#232627", "#fcfcfc"};
        const Colors disabled{"#e3e5e7", "#5f6264", "#f3f3f3", "#eeeeee", "#5f6264", "#676b6e",
                              "#eceef0", "#5f6264", "#ffffff", "#ffffff", "#f2f3f4", "#9a9ea1",
                              "#b2b5b8", "#7f8385", "#8fb2cc", "#232627", "#5a87a8", "#b89ac9",
                              "#232627", "#fcfcfc"};
        return paletteOf(active, disabled);
    }();
    return palette;
}
