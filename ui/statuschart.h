#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// A bar chart of counts under a title: one bar per name in its own colour, its
// count above it, a scale of counts on the left. Names go under their bars a
// word a line, and slant when a word is wider than its bar's room. Painted
// here rather than with a chart library, which a screen this simple does not
// need and every start of the program would load.
class StatusChart : public QFrame {
    Q_OBJECT
public:
    struct Bar {
        QString name;
        int count = 0;
        QColor colour;
    };

    explicit StatusChart(QWidget *parent = nullptr);

    void setTitleLines(const QStringList &lines);
    const QStringList &titleLines() const { return m_titleLines; }
    void setBars(const QList<Bar> &bars);
    const QList<Bar> &bars() const { return m_bars; }

    // The colours the counts are written in and stand on.
    static QColor textColour();
    static QColor groundColour();
    // Whether every name and count has its room at the chart's present size.
    bool textsFit() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the scale, the bars and their names go at the chart's present size.
    struct Layout;
    Layout arranged() const;
    QFont titleFont() const;
    // The highest count on the scale and its step.
    std::pair<int, int> scale() const;

    QStringList m_titleLines;
    QList<Bar> m_bars;
};
