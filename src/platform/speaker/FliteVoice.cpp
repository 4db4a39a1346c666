#include "FliteVoice.h"

#include <flite/flite.h>

namespace {
// A voice library's one entry point: it registers the voice and answers it.
using RegisterFn = cst_voice *(*)(const char *);

// The engine's settings at its normal rate and pitch: no stretch, the pitch's mean at
// 100 Hz (Qt sets both before every phrase).
constexpr float normalStretch = 1.0f;
constexpr float normalPitchHz = 100.0f;
} // namespace

FliteVoice::FliteVoice() = default;

// The voice libraries stay loaded for the process's life: the voice lives in them.
FliteVoice::~FliteVoice() = default;

const std::vector<QString> &FliteVoice::voiceNames()
{
    static const std::vector<QString> names{QStringLiteral("awb"), QStringLiteral("kal16"), QStringLiteral("slt"),
                                            QStringLiteral("rms"), QStringLiteral("kal")};
    return names;
}

bool FliteVoice::load()
{
    flite_init();
    for (const QString &name : voiceNames()) {
        auto library = std::make_unique<QLibrary>(QStringLiteral("flite_cmu_us_") + name, 1);
        if (!library->load())
            continue;
        const auto registerVoice =
            reinterpret_cast<RegisterFn>(library->resolve(("register_cmu_us_" + name.toLatin1()).constData()));
        cst_voice *voice = registerVoice ? registerVoice(nullptr) : nullptr;
        m_voiceLibraries.push_back(std::move(library));
        if (!voice)
            continue;
        m_voice = voice;
        m_name = name;
        feat_set_float(voice->features, "duration_stretch", normalStretch);
        feat_set_float(voice->features, "int_f0_target_mean", normalPitchHz);
        return true;
    }
    m_why = QStringLiteral("No voice is installed.");
    return false;
}

FliteVoice::Made FliteVoice::speak(const QString &text) const
{
    Made made;
    if (!m_voice)
        return made;
    const QByteArray utf8 = text.toUtf8();
    cst_wave *wave = flite_text_to_wave(utf8.constData(), static_cast<cst_voice *>(m_voice));
    if (!wave)
        return made;
    const bool sound = wave->num_channels == 1 && wave->sample_rate >= 8000 && wave->sample_rate <= 48000
                       && wave->num_samples >= 0 && (wave->num_samples == 0 || wave->samples);
    if (sound) {
        made.sound.sampleRate = wave->sample_rate;
        made.sound.samples = QByteArray(reinterpret_cast<const char *>(wave->samples),
                                        qsizetype(wave->num_samples) * qsizetype(sizeof(short)));
        made.ok = true;
    }
    delete_wave(wave);
    return made;
}
