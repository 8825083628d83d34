"""The pictures of the screens that no page opens."""

from drawing import *  # noqa: F401,F403


PNGS = {
}
