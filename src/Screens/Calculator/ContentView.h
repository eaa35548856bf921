#pragma once

#include "BillCalculation.h"
#include "ManagedObjectContext.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class TextFieldSelection;

// The calculator screen: its state and its actions. The inputs live in
// UserSettings; every change of one of them recomputes the results through
// BillCalculation.
class ContentView : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The store's working context that bills are saved into; the screens'
    // store's view context until the window hands one down.
    Q_PROPERTY(ManagedObjectContext *viewContext READ viewContext WRITE setViewContext NOTIFY viewContextChanged)
    Q_PROPERTY(ColorScheme colorScheme READ colorScheme WRITE setColorScheme NOTIFY colorSchemeChanged)
    Q_PROPERTY(bool isTextFieldFocused READ isTextFieldFocused WRITE setIsTextFieldFocused NOTIFY isTextFieldFocusedChanged)
    Q_PROPERTY(bool refreshInfo READ refreshInfo WRITE setRefreshInfo NOTIFY refreshInfoChanged)
    Q_PROPERTY(bool showSettings READ showSettings WRITE setShowSettings NOTIFY showSettingsChanged)
    Q_PROPERTY(bool showHistory READ showHistory WRITE setShowHistory NOTIFY showHistoryChanged)
    Q_PROPERTY(bool showCopied READ showCopied WRITE setShowCopied NOTIFY showCopiedChanged)
    Q_PROPERTY(bool showClear READ showClear WRITE setShowClear NOTIFY showClearChanged)
    Q_PROPERTY(double sumTotal READ sumTotal NOTIFY resultsChanged)
    Q_PROPERTY(double sumShare READ sumShare NOTIFY resultsChanged)
    Q_PROPERTY(double sumTip READ sumTip NOTIFY resultsChanged)
    Q_PROPERTY(double grandTotal READ grandTotal NOTIFY resultsChanged)
    Q_PROPERTY(QString strTip READ strTip NOTIFY resultsChanged)
    // The card's amounts as texts, made from the exact results in the style
    // UserSettings.showCurrency chooses.
    Q_PROPERTY(QString grandTotalText READ grandTotalText NOTIFY amountTextsChanged)
    Q_PROPERTY(QString sumShareText READ sumShareText NOTIFY amountTextsChanged)
    Q_PROPERTY(QString sumTipText READ sumTipText NOTIFY amountTextsChanged)
    Q_PROPERTY(bool saveDialog READ saveDialog WRITE setSaveDialog NOTIFY saveDialogChanged)
    Q_PROPERTY(QString billDescription READ billDescription WRITE setBillDescription NOTIFY billDescriptionChanged)
    // Why the last save failed, while the alert that says so is shown; empty
    // otherwise.
    Q_PROPERTY(QString saveError READ saveError WRITE setSaveError NOTIFY saveErrorChanged)
    // The card's colours, for bindings: they follow colorScheme and
    // UserSettings.highlightSums.
    Q_PROPERTY(QColor linearColor1 READ getLinearColor1 NOTIFY colorsChanged)
    Q_PROPERTY(QColor linearColor2 READ getLinearColor2 NOTIFY colorsChanged)
    Q_PROPERTY(QColor foregroundColor READ getForegroundColor NOTIFY colorsChanged)

public:
    enum ColorScheme { Light, Dark };
    Q_ENUM(ColorScheme)

    // Connects the change handlers and sets the title font of segmented
    // controls; while a ContentView exists, every text field of the app
    // selects its text when it gains the focus.
    explicit ContentView(QObject *parent = nullptr);
    ~ContentView() override;

    // Works out the five results from the settings.
    Q_INVOKABLE void calculate();
    Q_INVOKABLE void minusButton();
    Q_INVOKABLE void plusButton();
    // Each time the screen is shown: window sizes, a head count of at
    // least 1, then the results.
    Q_INVOKABLE void onAppear();
    // Gives every window of the app the minimum size 500 x 800, or less
    // tall where its screen has no room for that.
    Q_INVOKABLE void tidyCatalystWindow();
    // Hands a bill text, as the bill field took it, to the settings; false
    // (and nothing written) when the field would not take the text.
    Q_INVOKABLE bool commitBill(const QString &text);

    // Clear: bill, head count, service and the three options back to a
    // fresh bill. The results follow through the change handlers.
    Q_INVOKABLE void clearBill();
    // The bill as plain text, for other apps.
    Q_INVOKABLE QString shareString() const;
    // Copy: the text to the clipboard, then the alert.
    Q_INVOKABLE void copyButton();
    // Share: hands the text to the screen's share sheet, which shows it over
    // the first window.
    Q_INVOKABLE void shareButton();
    // History: opens the history; the bill field gives up the focus first.
    Q_INVOKABLE void historyButton();
    // Save: opens the "Save bill" dialog with an empty description.
    Q_INVOKABLE void saveButton();
    // Stores the bill on screen as a new record and saves the context. A
    // failed save leaves no record behind and sets saveError; false then.
    Q_INVOKABLE bool saveThisBill();

    Q_INVOKABLE QColor getLinearColor1() const;
    Q_INVOKABLE QColor getLinearColor2() const;
    Q_INVOKABLE QColor getForegroundColor() const;

    QString grandTotalText() const;
    QString sumShareText() const;
    QString sumTipText() const;

    ManagedObjectContext *viewContext() const;
    ColorScheme colorScheme() const { return m_colorScheme; }
    bool isTextFieldFocused() const { return m_isTextFieldFocused; }
    bool refreshInfo() const { return m_refreshInfo; }
    bool showSettings() const { return m_showSettings; }
    bool showHistory() const { return m_showHistory; }
    bool showCopied() const { return m_showCopied; }
    bool showClear() const { return m_showClear; }
    double sumTotal() const { return m_sumTotal; }
    double sumShare() const { return m_sumShare; }
    double sumTip() const { return m_sumTip; }
    double grandTotal() const { return m_grandTotal; }
    QString strTip() const { return m_strTip; }
    bool saveDialog() const { return m_saveDialog; }
    QString billDescription() const { return m_billDescription; }
    QString saveError() const { return m_saveError; }

    void setViewContext(ManagedObjectContext *context);
    void setColorScheme(ColorScheme value);
    void setIsTextFieldFocused(bool value);
    void setRefreshInfo(bool value);
    void setShowSettings(bool value);
    void setShowHistory(bool value);
    void setShowCopied(bool value);
    void setShowClear(bool value);
    void setSaveDialog(bool value);
    void setBillDescription(const QString &value);
    void setSaveError(const QString &value);

signals:
    void viewContextChanged();
    void colorSchemeChanged();
    void isTextFieldFocusedChanged();
    void refreshInfoChanged();
    void showSettingsChanged();
    void showHistoryChanged();
    void showCopiedChanged();
    void showClearChanged();
    // After every run of calculate(), whether or not a result changed.
    void resultsChanged();
    void saveDialogChanged();
    void billDescriptionChanged();
    void saveErrorChanged();
    void colorsChanged();
    // After every run and when the currency switch changes.
    void amountTextsChanged();
    // Asks the screen to present its share sheet with the text.
    void shareRequested(const QString &text);

private:
    using Cents = BillCalculation::Cents;

    // An amount in the style the whole screen uses: with the currency
    // symbol when UserSettings.showCurrency is on.
    static QString amountText(Cents cents);

    template <typename T>
    void assign(T &field, const T &value, void (ContentView::*changed)());

    std::shared_ptr<TextFieldSelection> m_textFieldSelection;
    QPointer<ManagedObjectContext> m_viewContext;
    ColorScheme m_colorScheme = Light;
    bool m_isTextFieldFocused = false;
    bool m_refreshInfo = false;
    bool m_showSettings = false;
    bool m_showHistory = false;
    bool m_showCopied = false;
    bool m_showClear = false;
    double m_sumTotal = 0;
    double m_sumShare = 0;
    double m_sumTip = 0;
    double m_grandTotal = 0;
    QString m_strTip;
    BillCalculation::Results m_results;
    bool m_saveDialog = false;
    QString m_billDescription;
    QString m_saveError;
};
