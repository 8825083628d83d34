#pragma once

// How the last whole-machine write to the device (a whole-machine scene
// load) ended.
enum class WholeWriteOutcome {
    None,         // no write since start
    Writing,      // its frames are queued or being sent
    Written,      // its last frame was answered
    Interrupted,  // the connection ended or the send queue was emptied first
};
