/*
 * Lays out the chart page: the income chart on the left at a fixed width and the expense chart
 * beside it taking the rest, on a light blue background.
 */
#include "ChartPage.h"

#include "PieChart.h"

#include <QHBoxLayout>

ChartPage::ChartPage(QWidget* parent)
    : QWidget(parent), m_income(new PieChart(this)), m_expense(new PieChart(this)) {
    setObjectName(QStringLiteral("CouPage"));
    setStyleSheet(QStringLiteral("#CouPage { background: rgb(233, 241, 250); }"));
    // A plain QWidget paints a style-sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    m_income->setObjectName(QStringLiteral("Chart1"));
    m_expense->setObjectName(QStringLiteral("Chart2"));
    // The income chart keeps its width; the expense chart takes what the window adds.
    m_income->setFixedWidth(497);
    m_expense->setMinimumWidth(200);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addWidget(m_income);
    layout->addWidget(m_expense, 1);
}
