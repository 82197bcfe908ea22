#pragma once

#include <QByteArray>
#include <initializer_list>

// A user document holding the given child elements (XML text, one per child).
inline QByteArray UserXml(std::initializer_list<const char*> children = {}) {
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Account>\n");
    for (const char* c : children) xml += QByteArray("  ") + c + "\n";
    return xml + "</Account>\n";
}

// A Data element from its eight values in storage order.
inline QByteArray DataXml(const char* date, const char* main, const char* sub, const char* amount, const char* place,
                          const char* kind = "支出", const char* account = "現金", const char* remark = "") {
    return QByteArray("<Data 日期=\"") + date + "\" 主項目=\"" + main + "\" 次項目=\"" + sub + "\" 金額=\"" + amount +
           "\" 消費地點=\"" + place + "\" 收支=\"" + kind + "\" 帳戶=\"" + account + "\" 備註=\"" + remark + "\"/>";
}
