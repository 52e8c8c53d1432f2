#pragma once

namespace bench {

/// What a server that is not ours costs the module: `rura-host --pipe --headless` on the real clock, at a
/// stand-in table on loopback that also floods it.
struct HostileServerFigures {
    /// The host's resident memory at the table, before anything hostile.
    double memoryAtTable = 0;
    /// From the start of a burst of small messages to the table shown afresh.
    double burstSeconds = 0;
    /// Whether the connection's own bound on waiting messages cut the burst off, by its log line.
    bool burstCutByConnection = false;
    /// From the start of a burst of messages that the table shows one by one to the table shown afresh, and
    /// whether the table's own bound on waiting messages cut it off, by its log line.
    double tableBurstSeconds = 0;
    bool tableBurstCutByTable = false;
    /// The host's peak memory under a flood of 10 KB messages, and under big unreadable ones.
    double floodPeak = 0;
    double bigMessagesPeak = 0;
    /// From the end of the flood to the table shown afresh.
    double afterFloodSeconds = 0;
    /// Of all log uploads of the run, in which faults come thick and fast.
    double uploadedMegabytes = 0;
    int uploads = 0;
};

HostileServerFigures MeasureHostileServer();

}  // namespace bench
