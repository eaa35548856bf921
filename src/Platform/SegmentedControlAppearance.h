#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqml.h>

class QQmlEngine;
class QJSEngine;

// The look shared by every segmented control of the app: whoever sets it
// changes the segmented controls drawn afterwards.
class SegmentedControlAppearance : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont NOTIFY titleFontChanged)

public:
    static SegmentedControlAppearance &shared();

    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont &font);

signals:
    void titleFontChanged();

private:
    SegmentedControlAppearance() = default;

    QFont m_titleFont;
};

// Hands QML the shared instance.
struct SegmentedControlAppearanceForeign
{
    Q_GADGET
    QML_FOREIGN(SegmentedControlAppearance)
    QML_NAMED_ELEMENT(SegmentedControlAppearance)
    QML_SINGLETON
public:
    static SegmentedControlAppearance *create(QQmlEngine *, QJSEngine *);
};
