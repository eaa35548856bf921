#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QtQml/qqml.h>

// A theme icon, looked up by its freedesktop name and drawn at its size,
// centred, in one colour (a transparent colour keeps the icon's own). The
// icon is read once per name and size: a new colour only repaints it.
class TintedIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QSizeF iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)

public:
    explicit TintedIcon(QQuickItem *parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString &name);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSizeF iconSize() const { return m_iconSize; }
    void setIconSize(const QSizeF &size);

    // The icon as it is drawn, at the window's pixel ratio: null without a
    // name, size or matching theme icon.
    QImage image();

    void paint(QPainter *painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void iconSizeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void iconChanged();
    qreal pixelRatio() const;

    QString m_name;
    QColor m_color = Qt::transparent;
    QSizeF m_iconSize;
    QImage m_icon;
    QImage m_tinted;
    bool m_iconRead = false;
    bool m_tintMade = false;
};
