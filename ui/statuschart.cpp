#include "ui/statuschart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 6;
constexpr double kSlant = 45.0;
constexpr double kSlantFactor = 0.7072; // sine and cosine of the slant, rounded up
constexpr double kHeadroom = 1.15;      // room above the highest bar for its count
constexpr int kScaleSteps = 4;
constexpr QColor kGridColour(0xE0, 0xE0, 0xE0);
constexpr QColor kAxisColour(0x80, 0x80, 0x80);

// A step of one, two or five times a power of ten that parts highest into
// about kScaleSteps, as people write a scale.
int niceStep(double highest)
{
    const double rough = highest / kScaleSteps;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude;
    const double step = (residual > 5 ? 10 : residual > 2 ? 5 : residual > 1 ? 2 : 1) * magnitude;
    return std::max(1, int(std::ceil(step)));
}

QStringList wordsOf(const QString &name)
{
    return name.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

struct StatusChart::Layout {
    QRect area;    // inside the margins
    QRect plot;    // where the bars stand, the scale's zero at its bottom
    int slot = 0;  // the width each bar has
    bool slanted = false;
    int top = 1;   // the highest count of the scale
    int step = 1;
};

StatusChart::StatusChart(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void StatusChart::setTitleLines(const QStringList &lines)
{
    m_titleLines = lines;
    update();
}

void StatusChart::setBars(const QList<Bar> &bars)
{
    m_bars = bars;
    update();
}

QColor StatusChart::textColour()
{
    return QColor(0x40, 0x40, 0x40);
}

QColor StatusChart::groundColour()
{
    return Qt::white;
}

QFont StatusChart::titleFont() const
{
    QFont title = font();
    title.setBold(true);
    // The program's font may be set in pixels ([FONT] Height).
    if (title.pixelSize() > 0)
        title.setPixelSize(title.pixelSize() * 3 / 2);
    else
        title.setPointSizeF(title.pointSizeF() * 1.5);
    return title;
}

std::pair<int, int> StatusChart::scale() const
{
    int highest = 1;
    for (const Bar &bar : m_bars)
        highest = std::max(highest, bar.count);
    const int step = niceStep(highest * kHeadroom);
    return {int(std::ceil(highest * kHeadroom / step)) * step, step};
}

StatusChart::Layout StatusChart::arranged() const
{
    const QFontMetrics metrics = fontMetrics();
    const QFontMetrics titleMetrics(titleFont());
    Layout l;
    std::tie(l.top, l.step) = scale();
    l.area = contentsRect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int scaleWidth = metrics.horizontalAdvance(QString::number(l.top)) + kGap;
    const int bars = std::max<int>(1, int(m_bars.size()));
    l.slot = std::max(1, (l.area.width() - scaleWidth) / bars);
    int words = 1;
    int longestName = 0;
    for (const Bar &bar : m_bars) {
        const QStringList barWords = wordsOf(bar.name);
        words = std::max(words, int(barWords.size()));
        longestName = std::max(longestName, metrics.horizontalAdvance(bar.name));
        for (const QString &word : barWords)
            l.slanted = l.slanted || metrics.horizontalAdvance(word) > l.slot - kGap;
    }
    const int namesHeight = l.slanted ? int(std::ceil((longestName + metrics.height()) * kSlantFactor))
                                      : words * metrics.lineSpacing();
    const int plotTop = l.area.top() + int(m_titleLines.size()) * titleMetrics.lineSpacing() + kGap
        + metrics.lineSpacing();
    const int plotBottom = l.area.bottom() - namesHeight - kGap;
    l.plot = QRect(QPoint(l.area.left() + scaleWidth, plotTop), QPoint(l.area.left() + scaleWidth + l.slot * bars,
                                                                        plotBottom));
    return l;
}

bool StatusChart::textsFit() const
{
    const Layout l = arranged();
    const QFontMetrics metrics = fontMetrics();
    if (l.plot.height() < 2 * metrics.lineSpacing())
        return false;
    if (!l.slanted)
        return true;
    // A slanted name ends at its bar and reaches left and down from there.
    for (int i = 0; i < m_bars.size(); ++i) {
        const int centre = l.plot.left() + l.slot * i + l.slot / 2;
        if (centre - int(metrics.horizontalAdvance(m_bars[i].name) * kSlantFactor) < contentsRect().left())
            return false;
    }
    return true;
}

QSize StatusChart::minimumSizeHint() const
{
    return QSize(300, 240);
}

QSize StatusChart::sizeHint() const
{
    return QSize(640, 480);
}

void StatusChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(contentsRect(), groundColour());
    const Layout l = arranged();
    const QFontMetrics metrics = fontMetrics();

    painter.setPen(textColour());
    painter.setFont(titleFont());
    const QFontMetrics titleMetrics(titleFont());
    for (int i = 0; i < m_titleLines.size(); ++i) {
        // A line wider than the chart ends in "..."; the whole name is the
        // chart's tooltip.
        const QRect line(l.area.left(), l.area.top() + i * titleMetrics.lineSpacing(), l.area.width(),
                         titleMetrics.lineSpacing());
        painter.drawText(line, Qt::AlignCenter, titleMetrics.elidedText(m_titleLines[i], Qt::ElideRight, line.width()));
    }
    painter.setFont(font());

    // The scale: a line and a count at each step.
    const auto yOf = [&l](int count) { return l.plot.bottom() - int(double(count) * l.plot.height() / l.top); };
    for (int count = 0; count <= l.top; count += l.step) {
        const int y = yOf(count);
        painter.setPen(kGridColour);
        painter.drawLine(l.plot.left(), y, l.plot.right(), y);
        painter.setPen(textColour());
        const QRect label(l.area.left(), y - metrics.height() / 2, l.plot.left() - l.area.left() - kGap,
                          metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
    painter.setPen(kGridColour);
    for (int i = 0; i <= m_bars.size(); ++i)
        painter.drawLine(l.plot.left() + l.slot * i, l.plot.top(), l.plot.left() + l.slot * i, l.plot.bottom());
    painter.setPen(kAxisColour);
    painter.drawLine(l.plot.bottomLeft(), l.plot.bottomRight());

    for (int i = 0; i < m_bars.size(); ++i) {
        const Bar &bar = m_bars[i];
        const int left = l.plot.left() + l.slot * i;
        const int centre = left + l.slot / 2;
        if (bar.count > 0) {
            const QRect body(left + l.slot / 4, yOf(bar.count), l.slot / 2, l.plot.bottom() - yOf(bar.count));
            painter.setPen(Qt::black);
            painter.setBrush(bar.colour);
            painter.drawRect(body);
            // The count stands above its bar, on the chart's ground, whatever
            // the bar's colour (black for maintenance).
            painter.setPen(textColour());
            painter.drawText(QRect(left, body.top() - metrics.lineSpacing(), l.slot, metrics.lineSpacing()),
                             Qt::AlignHCenter | Qt::AlignBottom, QString::number(bar.count));
        }
        painter.setPen(textColour());
        const int namesTop = l.plot.bottom() + kGap;
        if (!l.slanted) {
            const QStringList words = wordsOf(bar.name);
            for (int w = 0; w < words.size(); ++w) {
                painter.drawText(QRect(left, namesTop + w * metrics.lineSpacing(), l.slot, metrics.lineSpacing()),
                                 Qt::AlignHCenter | Qt::AlignTop, words[w]);
            }
            continue;
        }
        // Slanted, the name ends below its bar and runs down to the left.
        painter.save();
        painter.translate(centre, namesTop);
        painter.rotate(-kSlant);
        const int width = metrics.horizontalAdvance(bar.name);
        painter.drawText(QRect(-width, 0, width, metrics.height()), Qt::AlignRight | Qt::AlignTop, bar.name);
        painter.restore();
    }
}
