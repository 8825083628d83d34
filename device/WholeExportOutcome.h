#pragma once

// How the last whole-machine export from the device ended.
enum class WholeExportOutcome {
    None,         // no export since start
    Reading,      // the groups are being read from the device
    Written,      // every block arrived and the file was written
    Failed,       // a block did not arrive, or the file could not be written
    Interrupted,  // the connection ended or the send queue was emptied during the read
};
