#include "diagnostics/tools/MemDump.h"

#include <sstream>

#include "content/ResourceManager.h"
#include "content/images/AssetUtilities.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/MeshRenderer.h"
#include "engine/device/Device.h"
#include "foundation/Utilities.h"
#include "foundation/config/PlatformUtilities.h"

namespace QuivaneGames {
namespace {

using Entry = MemDump::MemDumpData;

constexpr std::size_t kSummaryRuleLength = 63;
constexpr std::size_t kListRuleLength = 54;

/// The loaded objects of one kind.
struct Section {
    std::string_view kind;
    std::vector<Entry> entries{};
    std::int64_t total = 0;
};

/// Meshes and animation clips live inside the components that show them, and are listed under their names.
template <class T>
Entry EntryFor(const engine::Ref<T>& object) {
    return {object->Name(), "", sizeof(T)};
}

Entry EntryFor(const engine::Ref<engine::Texture>& texture) {
    return {texture->Name(),
            Format("{0}x{1} ({2})", texture->Width(), texture->Height(), TextureFormat::RGBA32),
            AssetUtilities::CalculateTextureSizeBytes(texture)};
}

Entry EntryFor(const engine::Ref<engine::AudioClip>& clip) {
    return {clip->Name(), "", static_cast<std::int64_t>(clip->MemorySize())};
}

Entry EntryFor(const engine::Ref<engine::Material>& material) {
    const auto texture = material->GetTexture();
    return {material->Name(), material->ShaderName() + (texture ? ", Texture : " + texture->Name() : ""),
            sizeof(engine::Material)};
}

template <class T>
Section Collect(std::string_view kind) {
    Section section{kind};
    for (const auto& object : engine::AllObjects()) {
        if (const engine::Ref<T> found = object.As<T>()) {
            section.total += section.entries.emplace_back(EntryFor(found)).Size;
        }
    }
    std::ranges::stable_sort(section.entries, [](const Entry& a, const Entry& b) {
        return MemDump::mSortBySize ? a.Size > b.Size : a.Name > b.Name;
    });
    return section;
}

void WriteSummary(std::ostream& out, std::initializer_list<const Section*> sections) {
    const auto size = MemDump::GetFormattedSize;
    const std::string rule = std::string(kSummaryRuleLength, '-') + '\n';
    out << Concat("Platform : ", engine::Device::Facts().system, "\nTime : ", DateTime::Now(), "\n\n", rule);
    std::int64_t total = 0;
    for (const Section* section : sections) {
        out << "Total Memory of all " << section->kind << " : " << size(section->total) << '\n';
        total += section->total;
    }
    const engine::HeapUsage heap = engine::Device::GetHeapUsage();
    out << rule << "Used Heap Size : " << size(heap.used) << "\nRun-time Used Size : " << size(heap.used)
        << "\nTotal Reserved Size : " << size(heap.reserved)
        << "\nTotal Unused Size : " << size(heap.reserved - heap.used) << '\n'
        << rule << "Total Memory of all Assets in Memory : " << size(total) << '\n';
}

void WriteList(std::ostream& out, const Section& section) {
    const std::string heavyRule = std::string(kListRuleLength, '=') + '\n';
    out << "\n\n"
        << heavyRule << heavyRule << "Total " << section.kind << " : " << section.entries.size() << '\n';
    for (const Entry& entry : section.entries) {
        out << Format("{0,-35}{1,25} : {2,20:F}", entry.Name, entry.Info, Utilities::FormatBytes(entry.Size))
            << '\n';
    }
    out << std::string(kListRuleLength, '-') << "\nTotal " << section.kind
        << " Memory :  : " << Utilities::FormatBytes(section.total) << '\n';
}

}  // namespace

std::string MemDump::WriteToFile(const std::string& identifier) {
    const Section textures = Collect<engine::Texture>("Textures");
    const Section audioClips = Collect<engine::AudioClip>("AudioClip");
    const Section meshes = Collect<engine::MeshRenderer>("Meshes");
    const Section materials = Collect<engine::Material>("Materials");
    const Section animationClips = Collect<engine::Animator>("AnimationClips");

    std::ostringstream out;
    WriteSummary(out, {&textures, &audioClips, &meshes, &materials, &animationClips});
    for (const Section* section : {&textures, &meshes, &audioClips, &materials, &animationClips}) {
        WriteList(out, *section);
    }
    ResourceManager::Dump(out, true);

    std::string name = engine::Scene::Name() + identifier;
    std::ranges::replace_if(
        name, [](char symbol) { return symbol == '/' || symbol == '\\'; }, '_');
    const std::string path = Concat(PlatformUtilities::GetPersistentDataPath(), "/MemDump_", name, ".txt");
    engine::Files::Write(path, out.str());
    engine::Log::Info("Memory usage dumped to : " + path);
    return path;
}

std::string MemDump::GetFormattedSize(std::int64_t bytes) {
    constexpr double kKilobyte = 1024;
    constexpr double kMegabyte = kKilobyte * kKilobyte;
    const auto size = static_cast<double>(bytes);
    if (size < kKilobyte) {
        return Format("{0:0.00} Bytes", size);
    }
    return size < kMegabyte ? Format("{0:0.00} KB", size / kKilobyte)
                            : Format("{0:0.00} MB", size / kMegabyte);
}

}  // namespace QuivaneGames
