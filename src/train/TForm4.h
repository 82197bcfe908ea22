#pragma once

#include "TrainStationTable.h"

#include <QDialog>
#include <functional>

class Platform;
class PressList;
class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class Session;

// The train query dialog: picks a start and an arrival station by region, a date, a time
// window and a train class, and hands the saved-query entry it builds to `addQuery`.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    // Reads the station table from Config/Train.txt; without it the regions show no stations.
    TForm4(const Session& session, Platform& platform, QWidget* parent);

    // Receives the entry of a confirmed query (the main window's saved-query list).
    std::function<void(const QString& entry)> addQuery;
    // Scheme and host of the timetable service.
    void setServiceUrl(const QString& url) { m_serviceUrl = url; }

    // A new query: nothing picked, the calendar on today, the whole day. The train class and
    // the remembered region and station numbers stay.
    void PrepareNew();
    // The date text of the confirmed query (the hidden field Edit1).
    QString dateText() const;

    void ListBox1MouseDown();
    void Button1Click(); // → start
    void Button2Click(); // → arrival
    void Button3Click(); // 確定
    void Button4Click(); // 取消

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    // Puts the selected station into the field and remembers where it was picked.
    void pickStation(QLineEdit* field, QString& region, QString& station);

    const Session& m_session;
    Platform& m_platform;
    TrainStationTable m_table;
    QString m_serviceUrl;
    // Where the start and the arrival were picked, as decimal text; kept for the whole run.
    QString m_startRegion, m_startStation, m_arrivalRegion, m_arrivalStation;

    PressList* m_regions;
    PressList* m_stations;
    QLineEdit* m_start;
    QLineEdit* m_arrival;
    QCalendarWidget* m_date;
    QComboBox* m_timeFrom;
    QComboBox* m_timeTo;
    QButtonGroup* m_trainClass;
    QLineEdit* m_dateText;
};
