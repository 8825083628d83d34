#pragma once

// The highlight of a grid of mixer cells, columns by output and rows by
// source: the cell the user last worked in. Every grid that hosts the cells
// (the mixer page, the mixing dialogs) moves it by this one rule: a repeat of
// the stored pair changes nothing; a new pair is stored, every other cell
// loses the highlight, and the pair's cell takes it when the grid has one
// there (a pair outside the grid leaves none highlighted).
class MixGridCursor final
{
public:
    // No pair is stored at first, so the first move always shows.
    static constexpr int none = 255;

    constexpr MixGridCursor(int outputCount, int sourceCount)
        : outputCount(outputCount)
        , sourceCount(sourceCount)
    {
    }

    // Moves the highlight to (output, source), calling select(output,
    // source, selected) for the cells whose look may change: false for every
    // other cell, then true for the pair's own. Returns false, having called
    // nothing, for a repeat of the stored pair.
    template<typename Select>
    bool moveTo(int output, int source, Select &&select)
    {
        if (output == selCh && source == selId)
            return false;
        selCh = output;
        selId = source;
        const bool shown = contains(output, source);
        for (int o = 0; o < outputCount; ++o) {
            for (int s = 0; s < sourceCount; ++s) {
                if (!shown || o != output || s != source)
                    select(o, s, false);
            }
        }
        if (shown)
            select(output, source, true);
        return true;
    }

    constexpr bool contains(int output, int source) const
    {
        return output >= 0 && output < outputCount && source >= 0 && source < sourceCount;
    }
    constexpr int output() const { return selCh; }
    constexpr int source() const { return selId; }

private:
    int outputCount;
    int sourceCount;
    int selCh = none;
    int selId = none;
};
