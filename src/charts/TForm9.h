#pragma once

#include "ChartExclusions.h"
#include "catalogue/TAccItem.h"

#include <QDialog>

class Platform;
class QListWidget;
class QListWidgetItem;
class Session;

// The chart exclusion dialog ("圖例繪製例外設定"), shown without blocking the window: the
// catalogue's main items and one main item's sub items as tick lists. It holds the two
// exclusion lists the charts read; 確定 stores them in the user's document.
class TForm9 : public QDialog {
    Q_OBJECT
public:
    // Reads its own copy of the catalogue, once; throws AppError when it cannot.
    TForm9(Session& session, Platform& platform, QWidget* parent);

    const ChartExclusions::Lists& exclusions() const { return m_lists; }
    // Reads the lists from the signed-in user's document and shows the dialog; when it is
    // already on screen, only brings it to the front.
    void ShowExclusions();

private:
    void showSubItems(const QString& mainItem);
    void subItemTicked(QListWidgetItem* item);
    void Button2Click();

    Session& m_session;
    Platform& m_platform;
    TAccItem m_catalogue;
    ChartExclusions::Lists m_lists;
    QListWidget* m_mainItems; // ListBox1
    QListWidget* m_subItems;  // ListBox2
};
