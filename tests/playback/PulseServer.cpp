#include "PulseServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace tonelark::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Starts `arguments` with `environment` added to ours, its standard output going to
// `output` (a descriptor the caller closes) and its errors nowhere; returns its id, or -1.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            int output) {
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
}

pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const fs::path& output) {
    const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return -1;
    const pid_t pid = spawn(arguments, environment, file);
    ::close(file);
    return pid;
}

// Waits up to 20 s until `condition` holds.
template <typename Condition>
bool waitUntil(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

void end(pid_t& pid, int signal) {
    if (pid <= 0) return;
    ::kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace

namespace {

PulseServer::Kind kindAskedFor() {
    const char* server = std::getenv("TONELARK_TEST_SOUND_SERVER");
    return server != nullptr && std::string_view(server) == "pipewire"
               ? PulseServer::Kind::PipeWire
               : PulseServer::Kind::PulseAudio;
}

}  // namespace

PulseServer::PulseServer(int rate) : PulseServer(rate, kindAskedFor()) {}

PulseServer::PulseServer(int rate, Kind kind) : rate_(rate), pipeWire_(kind == Kind::PipeWire) {
    std::string pattern = (fs::temp_directory_path() / "tonelark-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

PulseServer::~PulseServer() {
    end(recorder_, SIGTERM);
    endServers(SIGTERM);
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

const char* PulseServer::name() const {
    return pipeWire_ ? "PipeWire" : "PulseAudio";
}

fs::path PulseServer::socket() const {
    // pipewire-pulse makes its socket where PulseAudio's own would be.
    return pipeWire_ ? folder_ / "pulse" / "native" : folder_ / "native";
}

std::string PulseServer::address() const {
    return "unix:" + socket().string();
}

void PulseServer::becomeDefault() const {
    setenv("PULSE_SERVER", address().c_str(), 1);
    // Nothing of the user's: no cookie, no client.conf that could point elsewhere.
    setenv("PULSE_CLIENTCONFIG", "/dev/null", 1);
    // The player's own way to the server, not one of SDL's drivers.
    unsetenv("SDL_AUDIODRIVER");
    // PipeWire's clients find its socket here: the private one, or none at all, so that
    // with PulseAudio the player finds no PipeWire of the machine's and uses libpulse.
    setenv("PIPEWIRE_RUNTIME_DIR", folder_.c_str(), 1);
    setenv("PIPEWIRE_REMOTE", "pipewire-0", 1);
}

void PulseServer::endServers(int signal) {
    // The pulse server and the session manager before the PipeWire they are clients of.
    for (auto server = servers_.rbegin(); server != servers_.rend(); ++server) end(*server, signal);
    servers_.clear();
}

bool PulseServer::start() {
    if (folder_.empty()) return false;
    endServers(SIGTERM);
    std::error_code ignored;
    fs::remove(socket(), ignored);
    return pipeWire_ ? startPipeWire() : startPulseAudio();
}

bool PulseServer::startPulseAudio() {
    const std::string sink =
        "module-null-sink sink_name=out format=float32le channels=2 rate=" + std::to_string(rate_);
    const std::string socket =
        "module-native-protocol-unix auth-anonymous=1 socket=" + this->socket().string();
    const pid_t server =
        spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
               "--log-target=stderr", "-L", sink, "-L", socket},
              {"XDG_RUNTIME_DIR=" + folder_.string(), "HOME=" + folder_.string(),
               "DBUS_SESSION_BUS_ADDRESS=disabled:"},
              folder_ / "server.log");
    if (server < 0) return false;
    servers_.push_back(server);
    return waitForPactl("info", "Default Sink: out");
}

std::vector<std::string> PulseServer::pipeWireEnvironment() const {
    const std::string folder = folder_.string();
    return {"XDG_RUNTIME_DIR=" + folder,
            "PIPEWIRE_RUNTIME_DIR=" + folder,
            "PIPEWIRE_REMOTE=pipewire-0",
            "PULSE_RUNTIME_PATH=" + (folder_ / "pulse").string(),
            "HOME=" + folder,
            "XDG_CONFIG_HOME=" + (folder_ / "config").string(),
            "XDG_STATE_HOME=" + (folder_ / "state").string(),
            "DBUS_SESSION_BUS_ADDRESS=disabled:",
            "DBUS_SYSTEM_BUS_ADDRESS=disabled:"};
}

bool PulseServer::writePipeWireSettings() const {
    const fs::path config = folder_ / "config";
    std::error_code failed;
    for (const char* part :
         {"pipewire/pipewire.conf.d", "wireplumber/main.lua.d", "wireplumber/bluetooth.lua.d"})
        fs::create_directories(config / part, failed);
    if (failed) return false;
    // The graph runs at the sink's rate, so that the sink converts nothing.
    std::ofstream(config / "pipewire/pipewire.conf.d/rate.conf")
        << "context.properties = { default.clock.rate = " << rate_
        << " default.clock.allowed-rates = [ " << rate_ << " ] }\n";
    // WirePlumber quits when a part of it that wants D-Bus cannot have it; without them it
    // links streams to the default sink all the same. No sound card, camera or Bluetooth.
    std::ofstream(config / "wireplumber/main.lua.d/60-private.lua")
        << "alsa_monitor.enabled = false\n"
           "v4l2_monitor.enabled = false\n"
           "libcamera_monitor.enabled = false\n"
           "default_access.properties[\"enable-flatpak-portal\"] = false\n";
    std::ofstream(config / "wireplumber/bluetooth.lua.d/60-private.lua")
        << "bluez_monitor.enabled = false\n";
    return fs::exists(config / "wireplumber/bluetooth.lua.d/60-private.lua");
}

bool PulseServer::startPipeWire() {
    if (!writePipeWireSettings()) return false;
    const std::vector<std::string> environment = pipeWireEnvironment();
    const auto launch = [&](const std::string& program) {
        const pid_t pid = spawn({program}, environment, folder_ / (program + ".log"));
        if (pid >= 0) servers_.push_back(pid);
        return pid >= 0;
    };
    // Its clients give up when PipeWire is not there yet, and a killed one leaves its
    // socket behind.
    std::error_code ignored;
    fs::remove(folder_ / "pipewire-0", ignored);
    if (!launch("pipewire") || !waitUntil([&] { return fs::exists(folder_ / "pipewire-0"); }) ||
        !launch("wireplumber") || !launch("pipewire-pulse") || !waitForPactl("info", "Server Name"))
        return false;
    // The sink belongs to the pulse server that made it, and goes with it.
    pactl("load-module module-null-sink sink_name=out format=float32le channels=2 rate=" +
          std::to_string(rate_));
    // The session manager makes it the default once it sees it.
    return waitForPactl("info", "Default Sink: out");
}

bool PulseServer::waitForPactl(const std::string& arguments, const std::string& text) const {
    return waitUntil([&] { return pactl(arguments).find(text) != std::string::npos; });
}

void PulseServer::kill() {
    endServers(SIGKILL);
}

pid_t PulseServer::startClient(const std::vector<std::string>& arguments) const {
    return spawn(arguments, recorderEnvironment(), fs::path("/dev/null"));
}

std::string PulseServer::pactl(const std::string& arguments) const {
    const std::string command = "PULSE_SERVER='" + address() +
                                "' PULSE_CLIENTCONFIG=/dev/null pactl " + arguments +
                                " 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

int PulseServer::playbackStreams() const {
    const std::string list = pactl("list short sink-inputs");
    int lines = 0;
    for (char c : list) lines += c == '\n';
    return lines;
}

int PulseServer::runningStreams() const {
    const std::string list = pactl("list sink-inputs");
    int running = 0;
    for (std::size_t at = list.find("Corked: no"); at != std::string::npos;
         at = list.find("Corked: no", at + 1))
        ++running;
    return running;
}

bool PulseServer::sinkSuspended() const {
    return pactl("list short sinks").find("SUSPENDED") != std::string::npos;
}

std::vector<std::string> PulseServer::recorder(int latencyMilliseconds, bool native) const {
    // PipeWire runs its whole graph at the shortest cycle any of its streams asks for: a
    // recorder asking for less than the player (512 frames, 10.7 ms) would make the player
    // run faster than it does on a desktop, and drop out more.
    if (pipeWire_) latencyMilliseconds = std::max(latencyMilliseconds, 11);
    if (pipeWire_ && native)
        return {"pw-record",
                "--target=out",
                "--properties={ stream.capture.sink = true }",
                "--format=f32",
                "--channels=2",
                "--rate=" + std::to_string(rate_),
                "--latency=" + std::to_string(latencyMilliseconds) + "ms",
                "-"};
    return {"parec",
            "--device=out.monitor",
            "--format=float32le",
            "--channels=2",
            "--rate=" + std::to_string(rate_),
            "--raw",
            "--latency-msec=" + std::to_string(latencyMilliseconds)};
}

std::vector<std::string> PulseServer::recorderEnvironment() const {
    std::vector<std::string> environment =
        pipeWire_ ? pipeWireEnvironment() : std::vector<std::string>{};
    environment.push_back("PULSE_SERVER=" + address());
    environment.push_back("PULSE_CLIENTCONFIG=/dev/null");
    return environment;
}

int PulseServer::streamMonitor(int latencyMilliseconds) {
    end(recorder_, SIGTERM);
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return -1;
    recorder_ = spawn(recorder(latencyMilliseconds, false), recorderEnvironment(), ends[1]);
    ::close(ends[1]);
    if (recorder_ < 0) {
        ::close(ends[0]);
        return -1;
    }
    return ends[0];
}

void PulseServer::endStream() {
    end(recorder_, SIGTERM);
}

bool PulseServer::startRecording(Recorder kind) {
    end(recorder_, SIGTERM);
    recorder_ = spawn(recorder(10, kind == Recorder::Native), recorderEnvironment(),
                      folder_ / "monitor.raw");
    // The monitor has a stream once the recorder is connected; it is settled once a tenth
    // of a second has come through it (PipeWire's first cycles after a recorder joins its
    // graph may lose a cycle).
    const fs::path file = folder_ / "monitor.raw";
    const auto settled = static_cast<std::uintmax_t>(rate_ / 10) * 2 * sizeof(float);
    std::error_code ignored;
    return recorder_ >= 0 && waitForPactl("list short source-outputs", "\n") &&
           waitUntil([&] { return fs::file_size(file, ignored) >= settled; });
}

namespace {

std::vector<float> readFloats(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

// Whether a stereo recording has sounded and then stayed silent for `frames` frames.
bool silentAfterSound(const std::vector<float>& stereo, std::size_t frames) {
    std::size_t end = stereo.size();
    while (end > 0 && std::abs(stereo[end - 1]) < 1e-4f) --end;
    return end > 0 && stereo.size() - end >= 2 * frames;
}

}  // namespace

std::vector<float> PulseServer::stopRecording() {
    // On a busy machine the sink can run a second or more behind the clock, and the
    // monitor's data reach parec late: wait until the recording holds the end of the
    // sound and 200 ms of silence after it.
    const fs::path file = folder_ / "monitor.raw";
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    std::vector<float> samples = readFloats(file);
    while (std::chrono::steady_clock::now() < deadline &&
           !silentAfterSound(samples, static_cast<std::size_t>(rate_ / 5))) {
        std::this_thread::sleep_for(50ms);
        samples = readFloats(file);
    }
    end(recorder_, SIGTERM);
    return readFloats(file);
}

}  // namespace tonelark::test
