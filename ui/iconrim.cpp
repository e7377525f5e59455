#include "ui/iconrim.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

namespace {

const QColor kRim(0xFF, 0xFF, 0xFF, 0xE0);
bool darkButtons = false;
// The sizes a standard picture is made in when its engine names none.
const int kIconSizes[] = {16, 24, 32, 48, 64};

class RimmedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option, const QWidget *widget) const override
    {
        return PictureForSkin(QProxyStyle::standardIcon(picture, option, widget));
    }
};

QPixmap withLightRim(const QPixmap &picture)
{
    QImage shape = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter fill(&shape);
        fill.setCompositionMode(QPainter::CompositionMode_SourceIn);
        fill.fillRect(shape.rect(), kRim);
    }
    QImage rimmed(shape.size(), QImage::Format_ARGB32_Premultiplied);
    rimmed.setDevicePixelRatio(picture.devicePixelRatio());
    rimmed.fill(Qt::transparent);
    QPainter painter(&rimmed);
    // The shape laid around itself, one device pixel out in every direction.
    const double step = 1.0 / picture.devicePixelRatio();
    shape.setDevicePixelRatio(picture.devicePixelRatio());
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                painter.drawImage(QPointF(dx * step, dy * step), shape);
        }
    }
    painter.drawPixmap(QPointF(0, 0), picture);
    painter.end();
    return QPixmap::fromImage(rimmed);
}

} // namespace

bool DarkButtons()
{
    return darkButtons;
}

QPixmap PictureForSkin(const QPixmap &picture)
{
    return darkButtons && !picture.isNull() ? withLightRim(picture) : picture;
}

QIcon PictureForSkin(const QIcon &icon)
{
    if (!darkButtons || icon.isNull())
        return icon;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty()) {
        for (int size : kIconSizes)
            sizes.append(QSize(size, size));
    }
    QIcon rimmed;
    for (const QSize &size : sizes)
        rimmed.addPixmap(withLightRim(icon.pixmap(size)));
    return rimmed;
}

void SetDarkButtons(bool dark)
{
    darkButtons = dark;
    // The application owns its style; setting one of the same kind again
    // would throw away the pictures the screens hold.
    if (!dynamic_cast<RimmedIconStyle *>(QApplication::style()))
        QApplication::setStyle(new RimmedIconStyle);
}
