#pragma once

#include <QWidget>

class PieChart;

// The chart page (CouPage): the income chart on the left, the expense chart on the right.
class ChartPage : public QWidget {
    Q_OBJECT
public:
    explicit ChartPage(QWidget* parent);
    PieChart* incomeChart() const { return m_income; }   // Chart1
    PieChart* expenseChart() const { return m_expense; } // Chart2

private:
    PieChart* m_income;
    PieChart* m_expense;
};
