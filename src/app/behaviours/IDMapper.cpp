/*
 * Writes the id map under the JSON name "mapping" and keeps the first mapper to wake; a later one
 * destroys its own object.
 */
#include "app/behaviours/IDMapper.h"

#include "foundation/json/JsonRecord.h"

namespace QuivaneGames {

void IDMapper::ExposedMappingData::DescribeJson(JsonRecord& json) {
    json.Member("mapping", UiItemIDDict);
}

void IDMapper::OnCreate() {
    InjectBindings::Inject(this);
    engine::Scene::KeepAcrossScenes(Owner());
    if (mInstance) {
        engine::Destroy(Owner());
    } else {
        mInstance = this;
    }
}

}  // namespace QuivaneGames
