#include "FliteVoice.h"

namespace {
// flite 2.2's wave, as its cst_wave.h lays it out (Debian ships 2.2). Only read after
// flite made it, and checked before its samples are trusted.
struct FliteWave
{
    const char *type;
    int sample_rate;
    int num_samples;
    int num_channels;
    short *samples;
};
// The head of flite's voice: its name and its features.
struct FliteVoiceHead
{
    const char *name;
    void *features;
};

using InitFn = int (*)();
using TextToWaveFn = FliteWave *(*)(const char *, void *);
using DeleteWaveFn = void (*)(FliteWave *);
using FeatSetFloatFn = void (*)(void *, const char *, float);
using RegisterFn = void *(*)(const char *);

// The engine's settings at its normal rate and pitch: no stretch, the pitch's mean at
// 100 Hz (Qt sets both before every phrase).
constexpr float normalStretch = 1.0f;
constexpr float normalPitchHz = 100.0f;
} // namespace

struct FliteVoice::Api
{
    InitFn init = nullptr;
    TextToWaveFn textToWave = nullptr;
    DeleteWaveFn deleteWave = nullptr;
    FeatSetFloatFn featSetFloat = nullptr;
};

FliteVoice::FliteVoice()
    : m_api(std::make_unique<Api>())
{
}

// The libraries stay loaded for the process's life: the voice lives in them.
FliteVoice::~FliteVoice() = default;

const std::vector<QString> &FliteVoice::voiceNames()
{
    static const std::vector<QString> names{QStringLiteral("awb"), QStringLiteral("kal16"), QStringLiteral("slt"),
                                            QStringLiteral("rms"), QStringLiteral("kal")};
    return names;
}

bool FliteVoice::load()
{
    m_flite.setFileNameAndVersion(QStringLiteral("flite"), 1);
    if (!m_flite.load()) {
        m_why = m_flite.errorString();
        return false;
    }
    m_api->init = reinterpret_cast<InitFn>(m_flite.resolve("flite_init"));
    m_api->textToWave = reinterpret_cast<TextToWaveFn>(m_flite.resolve("flite_text_to_wave"));
    m_api->deleteWave = reinterpret_cast<DeleteWaveFn>(m_flite.resolve("delete_wave"));
    m_api->featSetFloat = reinterpret_cast<FeatSetFloatFn>(m_flite.resolve("feat_set_float"));
    if (!m_api->init || !m_api->textToWave || !m_api->deleteWave || !m_api->featSetFloat) {
        m_why = QStringLiteral("The speech library lacks what the speaker uses.");
        return false;
    }
    m_api->init();
    for (const QString &name : voiceNames()) {
        auto library = std::make_unique<QLibrary>(QStringLiteral("flite_cmu_us_") + name, 1);
        if (!library->load())
            continue;
        const auto registerVoice =
            reinterpret_cast<RegisterFn>(library->resolve(("register_cmu_us_" + name.toLatin1()).constData()));
        void *voice = registerVoice ? registerVoice(nullptr) : nullptr;
        m_voiceLibraries.push_back(std::move(library));
        if (!voice)
            continue;
        m_voice = voice;
        m_name = name;
        auto *head = static_cast<FliteVoiceHead *>(m_voice);
        m_api->featSetFloat(head->features, "duration_stretch", normalStretch);
        m_api->featSetFloat(head->features, "int_f0_target_mean", normalPitchHz);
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
    FliteWave *wave = m_api->textToWave(utf8.constData(), m_voice);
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
    m_api->deleteWave(wave);
    return made;
}
