#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The app's fixed values. The numbers and texts are set at build time;
// currencySymbol() is worked out once, at its first use.
inline const QString AppName = QStringLiteral("Varnel");
inline const QString CompanyName = QStringLiteral("Varnel Developers");
inline const QString strAreYouSure = QStringLiteral("Are you sure?");
inline const QString strBill = QStringLiteral("Bill");

inline constexpr int minPeople = 2;
inline constexpr int segServicePoor = 0;
inline constexpr int segServiceGood = 1;
inline constexpr int segServiceExcellent = 2;
inline constexpr int defServiceGood = 5;
inline constexpr int defServiceExcellent = 10;

inline constexpr double fontSize1 = 18.0;
inline constexpr double fontSize2 = 22.0;
inline constexpr double fontSize3 = 24.0;
inline constexpr double lineSpace = 10.0;

// The desktop's counterpart of the standard red, for the dark or the light
// scheme: red text, icons and outlines of every destructive button and
// warning read on that scheme's windows, fields and buttons. White reads on
// the light scheme's deep red, so the highlighted card and a red button face
// take that one in either scheme.
inline QColor systemRed(bool dark) { return dark ? QColor(0xFF, 0x8F, 0x89) : QColor(0xB8, 0x00, 0x12); }

// Laid over the window behind a modal dialog, so that the dialog, drawn in
// the window's colour, stands apart from the page it covers.
inline QColor dimming(bool dark) { return dark ? QColor(0, 0, 0, 150) : QColor(0, 0, 0, 64); }

// The current locale's currency symbol, "$" when it has none; a later change
// of the locale does not change it.
const QString &currencySymbol();

// The same values for QML, as the singleton Constants.
class Constants : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString AppName READ appName CONSTANT)
    Q_PROPERTY(QString CompanyName READ companyName CONSTANT)
    Q_PROPERTY(QString strAreYouSure READ areYouSure CONSTANT)
    Q_PROPERTY(QString strBill READ bill CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currency CONSTANT)
    Q_PROPERTY(int minPeople MEMBER m_minPeople CONSTANT)
    Q_PROPERTY(int segServicePoor MEMBER m_segServicePoor CONSTANT)
    Q_PROPERTY(int segServiceGood MEMBER m_segServiceGood CONSTANT)
    Q_PROPERTY(int segServiceExcellent MEMBER m_segServiceExcellent CONSTANT)
    Q_PROPERTY(int defServiceGood MEMBER m_defServiceGood CONSTANT)
    Q_PROPERTY(int defServiceExcellent MEMBER m_defServiceExcellent CONSTANT)
    Q_PROPERTY(double fontSize1 MEMBER m_fontSize1 CONSTANT)
    Q_PROPERTY(double fontSize2 MEMBER m_fontSize2 CONSTANT)
    Q_PROPERTY(double fontSize3 MEMBER m_fontSize3 CONSTANT)
    Q_PROPERTY(double lineSpace MEMBER m_lineSpace CONSTANT)

public:
    using QObject::QObject;

    QString appName() const { return AppName; }
    QString companyName() const { return CompanyName; }
    QString areYouSure() const { return strAreYouSure; }
    QString bill() const { return strBill; }
    QString currency() const { return currencySymbol(); }
    Q_INVOKABLE QColor systemRed(bool dark) const { return ::systemRed(dark); }
    Q_INVOKABLE QColor dimming(bool dark) const { return ::dimming(dark); }

private:
    int m_minPeople = minPeople;
    int m_segServicePoor = segServicePoor;
    int m_segServiceGood = segServiceGood;
    int m_segServiceExcellent = segServiceExcellent;
    int m_defServiceGood = defServiceGood;
    int m_defServiceExcellent = defServiceExcellent;
    double m_fontSize1 = fontSize1;
    double m_fontSize2 = fontSize2;
    double m_fontSize3 = fontSize3;
    double m_lineSpace = lineSpace;
};
