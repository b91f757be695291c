#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tonelark::test {

// A private PulseAudio server for tests and benchmarks: one null sink ("out", float
// frames at `rate`), its own runtime folder and socket, no D-Bus, no user's settings;
// started and ended by its process id. Works as root, as CI runs.
//
// With TONELARK_TEST_SOUND_SERVER=pipewire it is PipeWire's pulse server instead, as
// desktops run it: pipewire, wireplumber and pipewire-pulse, the same way private.
class PulseServer {
  public:
    enum class Kind { PulseAudio, PipeWire };

    // The kind TONELARK_TEST_SOUND_SERVER asks for.
    explicit PulseServer(int rate = 48000);
    PulseServer(int rate, Kind kind);
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;
    ~PulseServer();

    // Starts the server (again, after kill) and waits until it answers.
    bool start();
    // Ends it at once, as a crash would; the socket stays until the next start.
    void kill();
    // "PulseAudio" or "PipeWire", for what a run prints.
    const char* name() const;

    int rate() const { return rate_; }
    std::string address() const;
    // Points this process's clients (SDL, pactl, parec) at this server.
    void becomeDefault() const;

    // Starts `arguments` as a client of this server (its output goes nowhere); its
    // process id, or -1.
    pid_t startClient(const std::vector<std::string>& arguments) const;

    // What `pactl` prints for `arguments`, run against this server.
    std::string pactl(const std::string& arguments) const;
    // Playback streams connected to the sink now.
    int playbackStreams() const;
    // Of those, the ones that are running: neither corked nor made inactive.
    int runningStreams() const;
    // Whether the sink sleeps: nothing runs it.
    bool sinkSuspended() const;

    // Who records: parec; or on PipeWire, where asked for, its own pw-record, since
    // pipewire-pulse misses a cycle of the graph now and then on a busy machine, for each
    // of its clients, parec included (pw-record in turn may lose a cycle of what it
    // records as another stream joins the graph).
    enum class Recorder { Pulse, Native };

    // Records the sink's monitor (stereo float frames at the sink's rate) to a file;
    // stopRecording waits until the recording has sounded and been silent for 200 ms.
    bool startRecording(Recorder kind = Recorder::Pulse);
    std::vector<float> stopRecording();
    // The same frames as they come, through a pipe whose reading end is returned (-1
    // on failure); endStream ends it, and the caller closes the pipe.
    int streamMonitor(int latencyMilliseconds);
    void endStream();

  private:
    bool startPulseAudio();
    bool startPipeWire();
    // Writes the settings that keep PipeWire's session manager off D-Bus and devices.
    bool writePipeWireSettings() const;
    std::filesystem::path socket() const;
    std::vector<std::string> pipeWireEnvironment() const;
    void endServers(int signal);
    std::vector<std::string> recorder(int latencyMilliseconds, bool native) const;
    std::vector<std::string> recorderEnvironment() const;
    // Waits (up to 20 s) until what `pactl` prints for `arguments` holds `text`.
    bool waitForPactl(const std::string& arguments, const std::string& text) const;

    int rate_;
    bool pipeWire_ = false;
    std::filesystem::path folder_;
    // In the order started: PulseAudio alone, or pipewire, wireplumber, pipewire-pulse.
    std::vector<pid_t> servers_;
    pid_t recorder_ = -1;
};

}  // namespace tonelark::test
