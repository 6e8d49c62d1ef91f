#pragma once
// The game's application root, as far as the player data needs it: the run and session statistics
// and the low-memory throttle's state.
#include <cstdint>
#include <memory>

#include "app/MainBase.h"

namespace Brivo {

class RuntimeStatisticsData;
class SessionStatistics;

class Main : public Varnel::MainBase {
public:
    Main();
    ~Main() override;

    static engine::Ref<Main> instance;

    RuntimeStatisticsData* runtimeStatisticsDataValues = nullptr;
    std::unique_ptr<SessionStatistics> sessionStatisticsValues;
    float onLowMemoryTime = 0;
    std::int32_t onLowMemoryCount = 0;

    void CreateOrClearSessionStatistics();

    void Awake() override;

protected:
    std::unique_ptr<Varnel::RuntimeStatisticsBase> CreateRuntimeStatistics() override;
    void SetCustomMetadata(std::string& loadings) override;
    void SendErrorMessageToServerImpl(std::int32_t, const std::string&, const std::string&,
                                      const std::vector<std::string>&, const std::vector<std::string>&) override {}
};

}  // namespace Brivo
