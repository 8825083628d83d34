#pragma once

class QWidget;

// Qt measures a group box's frame and a combo box's smallest size from the
// style as it builds them, and measures them again only when told of a style
// change. One built before all its sheets have arrived (its own from the
// form, its panel's or page's set after the form) keeps the plain style's
// frame, and one measured before the program's font keeps the old font's
// size: its page is then laid out around them, cut or squashed.
//
// Once a screen has its sheets, this polishes it, as its first show would,
// and has those widgets measure themselves again, so its layout is the one
// its form and sheets give, whatever the order they came in. Cheap: only the
// polish, which is due anyway, touches every widget.
void settleStyledLayout(QWidget *root);
