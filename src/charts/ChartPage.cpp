#include "ChartPage.h"

#include <QFrame>
#include <QHBoxLayout>

ChartPage::ChartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CouPage"));
    setStyleSheet(QStringLiteral("#CouPage { background: rgb(233, 241, 250); }"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    for (const char* name : {"Chart1", "Chart2"}) {
        auto* chart = new QFrame(this);
        chart->setObjectName(QString::fromLatin1(name));
        chart->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(chart, 1);
    }
}
