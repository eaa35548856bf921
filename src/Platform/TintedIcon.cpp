/*
 * Renders a theme icon in two cached stages, the icon as read and its tinted copy. Setters and
 * item changes only clear the stage flags and request a repaint; the next image() call, from
 * paint() or a caller, rebuilds what is stale. A new colour clears the second stage alone.
 */
#include "TintedIcon.h"

#include <QIcon>
#include <QPainter>
#include <QQuickWindow>

TintedIcon::TintedIcon(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void TintedIcon::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    iconChanged();
    emit nameChanged();
}

void TintedIcon::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_tintMade = false;
    update();
    emit colorChanged();
}

void TintedIcon::setIconSize(const QSizeF &size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    setImplicitSize(size.width(), size.height());
    iconChanged();
    emit iconSizeChanged();
}

void TintedIcon::iconChanged()
{
    m_iconRead = false;
    m_tintMade = false;
    update();
}

qreal TintedIcon::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

void TintedIcon::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        iconChanged();
    QQuickPaintedItem::itemChange(change, data);
}

QImage TintedIcon::image()
{
    if (!m_iconRead) {
        // Set before the lookup, so a name without a matching icon is not looked up again at each
        // paint.
        m_iconRead = true;
        m_icon = QImage();
        if (!m_name.isEmpty() && !m_iconSize.toSize().isEmpty()) {
            m_icon = QIcon::fromTheme(m_name).pixmap(m_iconSize.toSize(), pixelRatio()).toImage();
            if (!m_icon.isNull())
                m_icon.convertTo(QImage::Format_ARGB32_Premultiplied);
        }
    }
    if (!m_tintMade) {
        m_tintMade = true;
        // Shares its pixels with m_icon until the painter writes, which detaches the copy; m_icon
        // keeps its own colours for the next tint.
        m_tinted = m_icon;
        if (!m_tinted.isNull() && m_color.alpha() > 0) {
            QPainter tint(&m_tinted);
            // SourceIn takes the colour from the fill and scales it by the icon's alpha, so soft
            // edges stay soft.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(m_tinted.rect(), m_color);
        }
    }
    return m_tinted;
}

void TintedIcon::paint(QPainter *painter)
{
    const QImage drawn = image();
    if (drawn.isNull())
        return;
    const QSizeF size = drawn.deviceIndependentSize();
    const QPointF topLeft((width() - size.width()) / 2, (height() - size.height()) / 2);
    painter->drawImage(QRectF(topLeft, size), drawn);
}
