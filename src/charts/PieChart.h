#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

// A pie chart drawn in 3D: a title, a legend at the left and a tilted pie whose slices keep
// the order they were added in. The view (tilt, offsets, zoom) is set from outside, usually
// by a handler of aboutToDraw, and takes effect at the next repaint.
class PieChart : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QStringList labels READ labels)
    Q_PROPERTY(QList<double> values READ values)
    Q_PROPERTY(QList<QColor> colors READ colors)
public:
    // How the pie is seen. Elevation 360 looks straight down on it; lower values tilt it
    // towards the viewer and show its side wall, down to 270. Offsets in pixels, zoom in
    // percent.
    struct View {
        int horizontalOffset = 0;
        int verticalOffset = 0;
        int elevation = 360;
        int zoom = 100;
        bool operator==(const View&) const = default;
    };

    explicit PieChart(QWidget* parent);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const QStringList& labels() const { return m_labels; }
    const QList<double>& values() const { return m_values; }
    const QList<QColor>& colors() const { return m_colors; }

    void clearSlices();
    void addSlice(const QString& label, double value, const QColor& color);

    const View& view() const { return m_view; }
    // Stored for the next repaint; schedules none.
    void setView(const View& view) { m_view = view; }
    // The rectangle whose smaller side gives the pie's size at zoom 100; an empty one
    // means the left half of this chart.
    void setPlotRect(const QRect& rect) { m_plotRect = rect; }

    // The chart as it looks now, at its size on screen.
    QImage picture();

signals:
    // Emitted at the start of every repaint, before anything is drawn.
    void aboutToDraw();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFrame(QPainter& p) const;
    int drawTitle(QPainter& p) const;
    void drawLegend(QPainter& p, int top) const;
    void drawPie(QPainter& p, int top) const;

    QString m_title;
    QStringList m_labels;
    QList<double> m_values;
    QList<QColor> m_colors;
    View m_view;
    QRect m_plotRect;
};
