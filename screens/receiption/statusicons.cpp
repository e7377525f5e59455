/*
 * Draws the room-status pictures with QPainter and hands them out as icons cached per picture,
 * reservation flag and button darkness. StatusIcon looks a key up in a static table and calls draw
 * only on a miss; draw clears a transparent pixmap, scales the 28-unit grid to the icon size and
 * picks one drawing helper by the status. For a reservation, the status picture is drawn at three
 * quarters of the size from the top-left corner, and the telephone is then drawn full size in the
 * lower right.
 */
#include "screens/receiption/statusicons.h"

#include "ui/iconrim.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Every picture is drawn on a 28 x 28 grid; the reservation variant shrinks it
// to the left and puts the telephone at the right.
void drawHouse(QPainter &p)
{
    // Roof, wall and door are filled in that order, so each later shape covers the one before.
    p.setBrush(QColor(0xC0, 0x50, 0x20));
    p.drawPolygon(QPolygonF({QPointF(3, 13), QPointF(14, 3), QPointF(25, 13)}));
    p.setBrush(QColor(0xF0, 0xE0, 0xA0));
    p.drawRect(QRectF(6, 13, 16, 12));
    p.setBrush(QColor(0x70, 0x40, 0x10));
    p.drawRect(QRectF(12, 17, 5, 8));
}

void drawClock(QPainter &p)
{
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(3, 3, 22, 22));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(14, 7));
    p.drawLine(QPointF(14, 14), QPointF(19, 16));
}

void drawRunner(QPainter &p)
{
    const QColor red(0xE0, 0x10, 0x10);
    p.setBrush(red);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(15, 2, 6, 6));
    // The body, arms and legs are round-capped thick lines that share the head's red.
    p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 9), QPointF(12, 17));     // body
    p.drawLine(QPointF(12, 17), QPointF(17, 21));    // front thigh
    p.drawLine(QPointF(17, 21), QPointF(15, 26));    // front shin
    p.drawLine(QPointF(12, 17), QPointF(7, 20));     // back thigh
    p.drawLine(QPointF(7, 20), QPointF(3, 18));      // back shin
    p.drawLine(QPointF(15, 11), QPointF(21, 14));    // front arm
    p.drawLine(QPointF(15, 11), QPointF(9, 10));     // back arm
}

void drawBroom(QPainter &p)
{
    p.setPen(QPen(QColor(0x80, 0x50, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(22, 2), QPointF(13, 16));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xE8, 0xC0, 0x30));
    p.drawPolygon(QPolygonF({QPointF(10, 14), QPointF(17, 18), QPointF(12, 27), QPointF(2, 22)}));
}

void drawWrench(QPainter &p)
{
    p.setPen(QPen(QColor(0x78, 0x88, 0x9C), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 22), QPointF(17, 11));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x78, 0x88, 0x9C));
    // The head is a circle with a rectangle cut out at the top, which leaves an open jaw.
    QPainterPath head;
    head.addEllipse(QRectF(14, 3, 11, 11));
    QPainterPath jaw;
    jaw.addRect(QRectF(19, 1, 4, 8));
    p.drawPath(head.subtracted(jaw));
}

void drawPerson(QPainter &p, const QPointF &at, const QColor &colour)
{
    p.setBrush(colour);
    // Head and shoulders: a 6-unit circle above a half chord, 0 to 180 degrees in sixteenths of a
    // degree, so only the upper half of the ellipse shows.
    p.drawEllipse(QRectF(at.x() - 3, at.y(), 6, 6));
    p.drawChord(QRectF(at.x() - 5, at.y() + 7, 10, 12), 0, 180 * 16);
}

void drawGroup(QPainter &p)
{
    drawPerson(p, QPointF(7, 6), QColor(0x60, 0x30, 0x90));
    drawPerson(p, QPointF(21, 6), QColor(0x60, 0x30, 0x90));
    // The middle person, lighter and lower, is drawn last so it stands in front of the other two.
    drawPerson(p, QPointF(14, 10), QColor(0x90, 0x50, 0xC0));
}

void drawFace(QPainter &p)
{
    p.setBrush(QColor(0xFF, 0xD0, 0x40));
    p.drawEllipse(QRectF(3, 3, 22, 22));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(9, 10, 3, 3));
    p.drawEllipse(QRectF(16, 10, 3, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(8, 10, 12, 10), 200 * 16, 140 * 16);
}

void drawTelephone(QPainter &p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0x10, 0x80, 0x30));
    p.drawRoundedRect(QRectF(19, 18, 9, 9), 2, 2);
    p.drawRoundedRect(QRectF(17, 14, 13, 4), 2, 2);
}

QPixmap draw(const RoomIcon &icon)
{
    QPixmap pixmap(kStatusIconSize, kStatusIconSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 28-unit grid onto the pixmap: with 24 pixels a point at 28 lands at 24.
    p.scale(kStatusIconSize / 28.0, kStatusIconSize / 28.0);
    p.setPen(QPen(Qt::black, 1));
    if (icon.reservation) {
        // save and restore limit the 0.75 shrink to the status picture, so the telephone is placed
        // on the full grid.
        p.save();
        p.scale(0.75, 0.75);
    }
    switch (icon.icon) {
    case BoardIcon::VC: drawHouse(p); break;
    case BoardIcon::OH: drawClock(p); break;
    case BoardIcon::TO: drawRunner(p); break;
    case BoardIcon::VD: drawBroom(p); break;
    case BoardIcon::OO: drawWrench(p); break;
    case BoardIcon::Team: drawGroup(p); break;
    case BoardIcon::Guest: drawFace(p); break;
    }
    if (icon.reservation) {
        p.restore();
        drawTelephone(p);
    }
    return pixmap;
}

} // namespace

QIcon StatusIcon(const RoomIcon &icon)
{
    // Kept for the life of the program, so each combination is drawn only once.
    static QHash<int, QIcon> drawn;
    // A picture for light buttons and one for dark.
    const int key = (int(icon.icon) * 2 + (icon.reservation ? 1 : 0)) * 2 + (DarkButtons() ? 1 : 0);
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.insert(key, QIcon(PictureForSkin(draw(icon))));
    return *found;
}
