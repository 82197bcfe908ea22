#pragma once

#include <QColor>
#include <QWidget>

class QTextBrowser;

// The colours of a smooth panel: its fill, border and caption.
struct PanelLook {
    QString name;
    QColor fillTop, fillBottom, border, captionTop, captionBottom, captionText, text, link;
};

// A rounded panel with a caption bar over rich text. The text is drawn from the panel's top
// left with its markup interpreted; nothing it names is fetched and its links are not followed.
class SmoothPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString html READ html WRITE setHtml)
    Q_PROPERTY(QString look READ lookName)
public:
    explicit SmoothPanel(QWidget* parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QString html() const { return m_html; }
    void setHtml(const QString& html);
    QTextBrowser* textView() const { return m_text; }

    // The designed look until another is given.
    static PanelLook DesignedLook();
    const PanelLook& look() const { return m_look; }
    QString lookName() const { return m_look.name; }
    void setLook(const PanelLook& look);

    static constexpr int kRadius = 6;
    static constexpr int kShadow = 10;
    static constexpr int kCaptionHeight = 34;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeText();
    void followLook();
    QRectF panelRect() const;

    QString m_caption;
    QString m_html;
    PanelLook m_look;
    QTextBrowser* m_text;
};
