#pragma once

#include "ReplyHeader.h"

#include <QByteArray>
#include <QtGlobal>

// The byte receiver: the USB worker hands it every byte of every input
// report, in order. It hunts for the start mark, checks length, tail and
// checksum, stores what a good frame carries (a data reply only when it
// answers the frame in flight) and, when the frame answers the frame in
// flight, sets replyFlag (release) after everything is stored.
// Runs in the USB worker's thread only.
void receiveByte(quint8 byte);

// Acts on the frame in rxHead, rxLen and rxData; true when it answers the
// frame in flight. A data reply that answers no frame in flight is stale: it
// is dropped, not stored. Called by receiveByte.
bool dispatchFrame();

// The link worker's side of matching replies to requests. setFrameInFlight
// names the entry about to be sent and clears replyFlag in the same step, so
// a late reply to an earlier frame cannot answer it; with nothing in flight
// no reply answers. A data reply answers only with the frame's group, data
// type, channel and data id, an acknowledgement with its data type (and item,
// for system items); an error reply answers whatever is in flight.
void setFrameInFlight(const QByteArray &frame);
void clearFrameInFlight();

// replyFlag, read with acquire: true once a reply to the frame in flight has
// been stored.
bool frameAnswered();

// The header of the reply that answered the frame in flight.
ReplyHeader answeringReply();
