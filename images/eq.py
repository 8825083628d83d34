"""The EQ, crossover, output-strip and delay pages' pictures."""

from drawing import *  # noqa: F401,F403


PNGS = {
}
