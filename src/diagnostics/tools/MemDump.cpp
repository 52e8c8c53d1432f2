/*
 * Writes a text report of the memory that loaded objects take up. WriteToFile gathers one Section
 * per kind by walking the engine's objects, prints a summary of the totals, then one sorted list
 * per section, and finally has ResourceManager write to the same stream. Section::Add keeps a
 * section's total in step with its entries, and both the summary and the lists print that total
 * without adding up again. The text is built in memory and goes to the file in one write.
 */
#include "diagnostics/tools/MemDump.h"

#include <sstream>

#include "content/ResourceManager.h"
#include "content/images/AssetUtilities.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Graphic.h"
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
    // A view, so it must refer to text that outlives the section; the literals used here do.
    std::string_view kind;
    /// False for a kind whose memory the engine cannot measure: the dump then leaves the figures out.
    bool hasSizes = true;
    std::vector<Entry> entries{};
    std::int64_t total = 0;

    // Entries have to come in this way, or total falls behind: sizes 100 and 50 make it 150. The
    // size is read before the entry is moved from.
    void Add(Entry entry) {
        total += entry.Size;
        entries.push_back(std::move(entry));
    }
};

// Both orders descend: largest first, or names from Z to A. Entries that compare equal stay in the
// order in which they were collected.
void Sort(Section& section) {
    std::ranges::stable_sort(section.entries, [](const Entry& a, const Entry& b) {
        return MemDump::mSortBySize ? a.Size > b.Size : a.Name > b.Name;
    });
}

// Goes through all objects anew for each kind. One that is not a T gives an empty Ref and is
// passed over.
template <class T, class Add>
void ForEach(const Add& add) {
    for (const auto& object : engine::AllObjects()) {
        if (const engine::Ref<T> found = object.As<T>()) {
            add(found);
        }
    }
}

/// The pixels that a texture and the renderer's copies hold are RGBA32; one whose pixels wait in its bundle
/// and that has not been drawn holds none.
Section CollectTextures() {
    Section section{"Textures"};
    ForEach<engine::Texture>([&](const engine::Ref<engine::Texture>& texture) {
        const std::int64_t bytes = AssetUtilities::GetTextureMemoryInt(texture);
        // A 64 by 32 texture is listed as "64x32 (RGBA32)", or as "64x32 (not decoded)" when its
        // size is 0. Both get a row.
        section.Add({texture->Name(),
                     Format("{0}x{1} ({2})", texture->Width(), texture->Height(),
                            bytes > 0 ? "RGBA32" : "not decoded"),
                     bytes});
    });
    return section;
}

Section CollectAudioClips() {
    Section section{"AudioClip"};
    ForEach<engine::AudioClip>([&](const engine::Ref<engine::AudioClip>& clip) {
        section.Add({clip->Name(), "", static_cast<std::int64_t>(clip->MemorySize())});
    });
    return section;
}

/// Each graphic keeps the vertices and indices that it was last drawn with.
Section CollectMeshes() {
    Section section{"Meshes"};
    ForEach<engine::Graphic>([&](const engine::Ref<engine::Graphic>& graphic) {
        const engine::Mesh& mesh = graphic->BuiltMesh();
        // Unlike a texture without pixels, a graphic without a mesh gets no row, so the number of
        // entries is that of the graphics with something built.
        if (!mesh.IsEmpty()) {
            section.Add(
                {graphic->Owner()->Name(),
                 Format("{0} vertices, {1} indices", mesh.Vertices().size(), mesh.Indices().size()),
                 static_cast<std::int64_t>(mesh.Vertices().size_bytes() + mesh.Indices().size_bytes())});
        }
    });
    return section;
}

/// A material is a few settings; the texture it paints with is counted with the textures.
Section CollectMaterials() {
    Section section{"Materials", false};
    ForEach<engine::Material>([&](const engine::Ref<engine::Material>& material) {
        const auto texture = material->GetTexture();
        // The 0 is no measurement: with hasSizes false, neither the summary nor the list prints
        // it.
        section.Add({material->Name(),
                     material->ShaderName() + (texture ? ", Texture : " + texture->Name() : ""), 0});
    });
    return section;
}

/// The clips are the animators' states; what they hold is the keys of their curves.
Section CollectAnimationClips() {
    Section section{"AnimationClips"};
    ForEach<engine::Animator>([&](const engine::Ref<engine::Animator>& animator) {
        for (const engine::AnimatorState& state : animator->States()) {
            // Counted over all tracks of the state: tracks with 10, 10 and 4 keys give 24, and the
            // size is 24 times that of one key. Names and other data of the state are not
            // included.
            std::size_t keys = 0;
            for (const engine::AnimatorTrack& track : state.tracks) {
                keys += track.curve.Keys().size();
            }
            // States of different animators can share a name, so the owner's name tells the rows
            // apart.
            section.Add({Concat(state.name, " (", animator->Owner()->Name(), ")"),
                         Format("{0} tracks, {1} keys", state.tracks.size(), keys),
                         static_cast<std::int64_t>(keys * sizeof(engine::Curve::Key))});
        }
    });
    return section;
}

void WriteSummary(std::ostream& out, std::initializer_list<const Section*> sections) {
    const auto size = MemDump::GetFormattedSize;
    const std::string rule = std::string(kSummaryRuleLength, '-') + '\n';
    out << Concat("Platform : ", engine::Device::Facts().system, "\nTime : ", DateTime::Now(), "\n\n", rule);
    std::int64_t total = 0;
    for (const Section* section : sections) {
        // A kind without sizes gets no line, since a printed 0 would read like a measured result.
        if (section->hasSizes) {
            out << "Total Memory of all " << section->kind << " : " << size(section->total) << '\n';
            total += section->total;
        }
    }
    // The module runs no script run time of its own, whose heap could be told apart.
    const engine::HeapUsage heap = engine::Device::GetHeapUsage();
    // The heap figures come from the device and the asset total from the sections, so they need
    // not add up. Unused is what is reserved less what is used: 100 MB and 60 MB print as "40.00
    // MB".
    out << rule << "Used Heap Size : " << size(heap.used) << "\nTotal Reserved Size : " << size(heap.reserved)
        << "\nTotal Unused Size : " << size(heap.reserved - heap.used) << '\n'
        << rule << "Total Memory of all Assets in Memory : " << size(total) << '\n';
}

void WriteList(std::ostream& out, const Section& section) {
    const std::string heavyRule = std::string(kListRuleLength, '=') + '\n';
    out << "\n\n"
        << heavyRule << heavyRule << "Total " << section.kind << " : " << section.entries.size() << '\n';
    for (const Entry& entry : section.entries) {
        // By the .NET rules for such formats the name fills 35 columns from the left, while the
        // details are set to the right in 25 and the size in 20.
        out << (section.hasSizes ? Format("{0,-35}{1,25} : {2,20:F}", entry.Name, entry.Info,
                                          Utilities::FormatBytes(entry.Size))
                                 : Format("{0,-35}{1,25}", entry.Name, entry.Info))
            << '\n';
    }
    out << std::string(kListRuleLength, '-') << '\n';
    if (section.hasSizes) {
        out << "Total " << section.kind << " Memory :  : " << Utilities::FormatBytes(section.total) << '\n';
    }
}

}  // namespace

std::string MemDump::WriteToFile(const std::string& identifier) {
    // Everything is collected before anything is printed, because the summary with its totals
    // stands at the top of the text.
    Section textures = CollectTextures();
    Section audioClips = CollectAudioClips();
    Section meshes = CollectMeshes();
    Section materials = CollectMaterials();
    Section animationClips = CollectAnimationClips();

    std::ostringstream out;
    WriteSummary(out, {&textures, &audioClips, &meshes, &materials, &animationClips});
    // The list holds pointers so that Sort changes the sections themselves; an initializer list of
    // sections would hold copies. Sorting can wait until here because the summary reads totals,
    // which do not depend on order.
    for (Section* section : {&textures, &meshes, &audioClips, &materials, &animationClips}) {
        Sort(*section);
        WriteList(out, *section);
    }
    ResourceManager::Dump(out, true);

    std::string name = engine::Scene::Name() + identifier;
    // A slash of either kind would be taken for a folder. Scene "Table" with the identifier "/a"
    // becomes "Table_a", and the file "MemDump_Table_a.txt".
    std::ranges::replace_if(
        name, [](char symbol) { return symbol == '/' || symbol == '\\'; }, '_');
    // Nothing in the name tells the time, so the same scene and identifier lead to the same path
    // again. Callers who want to keep several dumps must vary the identifier.
    const std::string path = Concat(PlatformUtilities::GetPersistentDataPath(), "/MemDump_", name, ".txt");
    engine::Files::Write(path, out.str());
    engine::Log::Info("Memory usage dumped to : " + path);
    return path;
}

std::string MemDump::GetFormattedSize(std::int64_t bytes) {
    constexpr double kKilobyte = 1024;
    constexpr double kMegabyte = kKilobyte * kKilobyte;
    // Converted before dividing, so that the fraction is kept.
    const auto size = static_cast<double>(bytes);
    if (size < kKilobyte) {
        return Format("{0:0.00} Bytes", size);
    }
    return size < kMegabyte ? Format("{0:0.00} KB", size / kKilobyte)
                            : Format("{0:0.00} MB", size / kMegabyte);
}

}  // namespace QuivaneGames
