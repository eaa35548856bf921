#include "Utilities.h"

#include "DesktopColorScheme.h"
#include "UserSettings.h"
#include "WindowScenes.h"

#include <QColor>
#include <QMetaProperty>
#include <QQuickWindow>

#include <array>
#include <cstddef>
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
// public way in while QQuickWindow has no C++ setter for a QPalette.
void applyPalette(QQuickWindow *window, const QPalette &palette)
{
    QObject *quickPalette = window->property("palette").value<QObject *>();
    if (!quickPalette)
        return;
    for (const auto &[group, groupName] : kGroups) {
        QObject *colorGroup = quickPalette->property(groupName).value<QObject *>();
        if (!colorGroup)
            continue;
        for (const auto &[role, roleName] : kRoles)
            colorGroup->setProperty(roleName, palette.color(group, role));
    }
}

void followSystem(QQuickWindow *window)
{
    // Resetting drops the window's own palette, so it inherits the platform
    // theme's again, also when the desktop switches between light and dark.
    const QMetaProperty property = paletteProperty(window);
    if (property.isResettable())
        property.reset(window);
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

QPalette Utilities::darkPalette()
{
    static const QPalette palette = [] {
        const Colors active{"#2a2e32", "#fcfcfc", "#1b1e20", "#232629", "#fcfcfc", "#8c9196",
                            "#31363b", "#fcfcfc", "#ffffff", "#474d54", "#3a3f45", "#25292c",
                            "#1b1e20", "#0a0b0c", "#3daee9", "#fcfcfc", "#1d99f3", "#9b59b6",
                            "#31363b", "#fcfcfc"};
        const Colors disabled{"#272b2f", "#6e7175", "#1e2124", "#25292c", "#6e7175", "#56595d",
                              "#2d3136", "#6e7175", "#a0a0a0", "#3d4248", "#33383d", "#222528",
                              "#191b1d", "#0a0b0c", "#3f4449", "#a3a5a7", "#1a5480", "#5a3a6a",
                              "#31363b", "#fcfcfc"};
        return paletteOf(active, disabled);
    }();
    return palette;
}

QPalette Utilities::lightPalette()
{
    static const QPalette palette = [] {
        const Colors active{"#eff0f1", "#232627", "#ffffff", "#f7f7f7", "#232627", "#7f8385",
                            "#fcfcfc", "#232627", "#ffffff", "#ffffff", "#f4f5f5", "#b8bcbf",
                            "#9fa3a6", "#474a4c", "#3daee9", "#fcfcfc", "#2980b9", "#7f3aa8",
                            "#232627", "#fcfcfc"};
        const Colors disabled{"#e3e5e7", "#a0a2a4", "#f3f3f3", "#eeeeee", "#a0a2a4", "#b9bbbd",
                              "#eceef0", "#a0a2a4", "#ffffff", "#ffffff", "#f2f3f4", "#c8cbce",
                              "#b2b5b8", "#7f8385", "#c2d9e6", "#f6f7f7", "#8cb7d6", "#b89ac9",
                              "#232627", "#fcfcfc"};
        return paletteOf(active, disabled);
    }();
    return palette;
}
