#pragma once

#include <QtGlobal>

class QAbstractButton;
class QIcon;

// The master mute button's looks, shared by the function bars: sound on,
// muted, and sound on under the pointer. Each is loaded once.
const QIcon &muteSoundOnIcon();
const QIcon &muteMutedIcon();
const QIcon &muteHoverIcon();

// The look of a stored mute byte: any value but 0 is sound on.
const QIcon &muteIcon(quint8 flag);

// The pointer entered (true) or left the mute button: while the master
// sound is on the button shows the hover look, then sound on again; while
// muted it keeps its look.
void showMuteHover(QAbstractButton *button, bool entered);
