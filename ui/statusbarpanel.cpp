/*
 * Creates an eliding label parented to the bar, framed sunken, and adds it with the given stretch;
 * the bar owns it.
 */
#include "ui/statusbarpanel.h"

#include "ui/elidedlabel.h"

#include <QStatusBar>

QLabel *AddStatusBarPanel(QStatusBar *bar, int minimumWidth, int stretch)
{
    auto *panel = new ElidedLabel(bar);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMinimumWidth(minimumWidth);
    bar->addWidget(panel, stretch);
    return panel;
}
