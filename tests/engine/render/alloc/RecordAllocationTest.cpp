// Counts every heap allocation of this program, to pin that the null back end records draws
// without allocating, also into command slots that have never been used.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shader.h"
#include "tests/support/AllocationCounter.h"

namespace {

TEST(RecordAllocation, DrawsWithKeywordsFillFreshSlotsWithoutAllocating) {
    // A keyword past the short-string buffer, alone and among as many as a draw commonly carries.
    const std::string keywords[] = {"ANIMATED_OBJECT_WITH_A_LONG_NAME", "FOG", "K2", "K3", "K4", "K5", "K6", "K7"};
    for (std::size_t count : {std::size_t{1}, std::size(keywords)}) {
        SCOPED_TRACE(count);
        auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Lit"));
        for (std::size_t k = 0; k < count; ++k) material->EnableKeyword(keywords[k]);
        engine::Mesh mesh;
        engine::NullRenderBackend backend;
        backend.SetRecordNames(true);
        ASSERT_TRUE(backend.SetPass(*material, 0));
        backend.DrawMeshNow(mesh, glm::mat4(1.0f), 0);
        ASSERT_EQ(backend.commands().back().keywords.size(), count);
        long allocations = 0;
        {
            allocation_counter::CountedAllocations counted;
            // Past the ring's end, so every slot is filled once and then reused.
            for (std::size_t i = 0; i < engine::NullRenderBackend::kMaxCommands + 100; ++i)
                backend.DrawMeshNow(mesh, glm::mat4(1.0f), 0);
            allocations = counted.Count();
        }
        EXPECT_EQ(allocations, 0) << "allocations recording draws";
        EXPECT_EQ(backend.commands().back().keywords[0], keywords[0]);
    }
}

}  // namespace
