#pragma once

#include <QWidget>

// The chart page (CouPage): the income chart on the left, the expense chart on the right.
class ChartPage : public QWidget {
    Q_OBJECT
public:
    explicit ChartPage(QWidget* parent);
};
