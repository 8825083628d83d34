"""The system page's pictures."""

from drawing import *  # noqa: F401,F403


PNGS = {
}
