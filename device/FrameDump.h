#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Every byte as "%02x " (two lower-case hex digits and a blank).
QString hexText(const QByteArray &bytes);

// "[yyyy/MM/dd-hh:mm:ss.zzz]：" of `at` in local time, for a log line that
// wants its moment (the log's own lines carry none).
QString logTimeStamp(const QDateTime &at = QDateTime::currentDateTime());

// hexText of a frame or queue entry with the password bytes shown as "** ":
// the lock characters (byte 288 of outputs 1..6, in a whole output block or
// in its item 36) and the payload of system items 18 and 19, and in a frame
// that carries one, its check byte.
QString frameHexText(const QByteArray &frame);

// The dump of a frame for the debug log: "label：" and its bytes, then one
// line per header field, each beginning with the label.
QStringList frameDumpLines(const QString &label, const QByteArray &frame);
// Logs the dump in the frames category (nothing is built while it is off).
void logFrame(const QString &label, const QByteArray &frame);
