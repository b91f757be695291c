#include "app/window/StripDescription.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

#include "browse/DisplayName.h"

namespace tonelark {

namespace {

// While a sound is heard: often enough to follow it second by second.
constexpr int kLookMilliseconds = 250;

QString secondsOf(std::int64_t frames, int rate) {
    const double seconds = rate > 0 ? static_cast<double>(frames) / rate : 0.0;
    return QCoreApplication::translate("Accessibility", "%1 seconds")
        .arg(QLocale().toString(seconds, 'f', 1));
}

QString channelsOf(int channels) {
    if (channels == 1) return QCoreApplication::translate("Accessibility", "mono");
    if (channels == 2) return QCoreApplication::translate("Accessibility", "stereo");
    return QCoreApplication::translate("Accessibility", "%n channels", nullptr, channels);
}

QString baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return displayName(slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace

StripDescription::StripDescription(QWidget* strip, Sources sources)
    : QObject(strip), strip_(strip), sources_(std::move(sources)) {
    connect(&timer_, &QTimer::timeout, this, &StripDescription::update);
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

StripDescription::~StripDescription() {
    QAccessible::removeActivationObserver(this);
}

// Whatever changes what the strip shows paints it: a picture drawn or cleared, the
// playhead moved or hidden. Only the point heard can move unseen (outside a zoomed
// range), so only while a sound is heard does the clock look as well.
void StripDescription::accessibilityActiveChanged(bool active) {
    active_ = active;
    if (!active) {
        strip_->removeEventFilter(this);
        timer_.stop();
        return;
    }
    strip_->installEventFilter(this);
    update();
}

bool StripDescription::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strip_ && event->type() == QEvent::Paint) update();
    return QObject::eventFilter(watched, event);
}

QString StripDescription::textOf(const std::optional<Drawn>& drawn,
                                 std::optional<std::int64_t> heardFrame) {
    if (!drawn) return QCoreApplication::translate("Accessibility", "No file shown");
    //: What the waveform strip shows: the file's name, "mono" or "stereo", its length.
    QString text = QCoreApplication::translate("Accessibility", "%1, %2, %3")
                       .arg(baseName(drawn->path), channelsOf(drawn->channels),
                            secondsOf(drawn->frames, drawn->rate));
    if (heardFrame)
        //: Follows the strip's text while the file is heard: the point heard, in seconds.
        text += QCoreApplication::translate("Accessibility", ", playing at %1")
                    .arg(secondsOf(*heardFrame, drawn->rate));
    return text;
}

void StripDescription::update() {
    const std::optional<std::int64_t> heard = sources_.heardFrame();
    const QString text = textOf(sources_.drawn(), heard);
    // Setting it tells the reader of a change; the same text again would say nothing new.
    if (text != strip_->accessibleDescription()) strip_->setAccessibleDescription(text);
    if (heard && active_ && !timer_.isActive()) timer_.start(kLookMilliseconds);
    if (!heard) timer_.stop();
}

}  // namespace tonelark
