#pragma once

class QIcon;
class QPixmap;

// Pictures for the skin: on a skin whose buttons are dark, a picture gets a
// light rim around its shape, so that dark pictures (a black outline, a dark
// cross) stand out from the button; on light buttons pictures stay as drawn.

// Set by ApplySkin from the skin's buttons. Makes the program's standard
// pictures (those the screens take from their style) follow it too.
void SetDarkButtons(bool dark);
bool DarkButtons();

QPixmap PictureForSkin(const QPixmap &picture);
QIcon PictureForSkin(const QIcon &icon);
