#pragma once

#include <QLoggingCategory>

// The log's categories, one per layer, so that a part of the log can be
// silenced or raised with QT_LOGGING_RULES, e.g.
//   QT_LOGGING_RULES="talvek.frames.debug=false"
// drops the frame dumps and keeps everything else.
//   talvek.link     the device library: workers, connection, commands, replies
//   talvek.frames   frame dumps: a frame's hex text and header, each reply's header
//   talvek.scene    the scene files
//   talvek.screens  the shell, its shared pieces, the pages and the dialogs
//
// The log shows the messages alone, as before there were categories: any
// program that links these sets a message pattern without the category's
// name when its QCoreApplication starts (QT_MESSAGE_PATTERN still overrides
// it, e.g. "%{category}: %{message}").
Q_DECLARE_LOGGING_CATEGORY(lcLink)
Q_DECLARE_LOGGING_CATEGORY(lcFrames)
Q_DECLARE_LOGGING_CATEGORY(lcScene)
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
