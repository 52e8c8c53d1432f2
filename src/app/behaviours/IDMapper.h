#pragma once

#include "app/BaseBehaviour.h"
#include "foundation/IExposeData.h"

namespace QuivaneGames {

class JsonRecord;

/// Shows test automation a map of widget ids. There is one, kept across scenes.
class IDMapper : public BaseBehaviour, public IExposeData {
public:
    struct ExposedMappingData {
        void DescribeJson(JsonRecord& json);

        engine::StringMap UiItemIDDict;
    };

    /// An ExposedMappingData.
    std::any ExposeData() const override { return mExposedMappingData; }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<IDMapper> mInstance;

    ExposedMappingData mExposedMappingData;
};

}  // namespace QuivaneGames
