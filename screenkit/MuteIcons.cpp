/*
 * Hands out the mute button's icons from the shared cache and chooses among them by the mute flag.
 */
#include "MuteIcons.h"

#include "CachedIcons.h"

#include "device/MasterVolume.h"

#include <QAbstractButton>

const QIcon &muteSoundOnIcon()
{
    return cachedIcon(QStringLiteral(":/images/mutepress.png"));
}

const QIcon &muteMutedIcon()
{
    return cachedIcon(QStringLiteral(":/images/mutenormal.png"));
}

const QIcon &muteHoverIcon()
{
    return cachedIcon(QStringLiteral(":/images/mutemove.png"));
}

const QIcon &muteIcon(quint8 flag)
{
    return flag != 0 ? muteSoundOnIcon() : muteMutedIcon();
}

void showMuteHover(QAbstractButton *button, bool entered)
{
    // Reads the flag at every call, so leaving a button that was muted under the pointer does not
    // bring the sound-on look back.
    if (masterMuteFlag() != 0)
        button->setIcon(entered ? muteHoverIcon() : muteSoundOnIcon());
}
