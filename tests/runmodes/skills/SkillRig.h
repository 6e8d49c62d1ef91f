#pragma once
// A skill executer on a bare object, stepped frame by frame with the root's 8-bit frame counter,
// and a scripted skill whose every call, routine step and end hook is recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "runmodes/ItemAsset.h"
#include "runmodes/skills/GameSkill.h"
#include "runmodes/skills/SkillExecuter.h"
#include "tests/playerdata/LogCapture.h"
#include "tests/support/RunHostScope.h"

namespace skilltest {

using Varnel::Skills::BaseSkill;
using S = BaseSkill::UPDATE_STATUS;
using Mode = BaseSkill::ExecutionModeType;

// What happened, in order: "A run", "A end", "A step 2", ...
struct Journal {
    std::vector<std::string> lines;
    int frame = 0;
    void Add(const std::string& line) { lines.push_back(std::to_string(frame) + " " + line); }
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines)
            if (l.substr(l.find(' ') + 1) == line) ++n;
        return n;
    }
    // The frame of the first such line; -1 when none.
    int FrameOf(const std::string& line) const {
        for (const auto& l : lines)
            if (l.substr(l.find(' ') + 1) == line) return std::stoi(l.substr(0, l.find(' ')));
        return -1;
    }
};

// A skill that answers its calls from a script (the last answer repeats), optionally handing its
// group a routine of some frames on its first call.
class ScriptedSkill : public Varnel::Skills::GameSkill {
public:
    ScriptedSkill(Journal& journal, std::string name, std::vector<S> answers) : journal_(journal), answers_(std::move(answers)) {
        setName(std::move(name));
    }

    int routineFrames = -1;  // >= 0: a routine of that many steps is added on the first call
    bool routineBlocking = true;
    int routines = 1;    // how many such routines
    bool quiet = false;  // routine steps leave no journal line
    bool throws = false;
    Varnel::Skills::SkillData provides = Varnel::Skills::SkillData::None;

    Varnel::Skills::SkillData SkillDataProvided() const override { return provides; }

    S DoExecution(Varnel::Skills::SkillGroupActivation& group, std::uint8_t skillIndex) override {
        journal_.Add(name() + " run");
        if (throws) throw std::runtime_error("broken " + name());
        if (calls_ == 0 && routineFrames >= 0)
            for (int r = 0; r < routines; ++r) group.AddCoroutine(Routine(routineFrames), routineBlocking, skillIndex);
        const S answer = answers_.empty() ? S::Done : answers_[std::min(calls_, answers_.size() - 1)];
        ++calls_;
        return answer;
    }
    void SkillExecutionEnded(Varnel::Skills::SkillGroupActivationBase& group, std::uint8_t skillIndex) override {
        GameSkill::SkillExecutionEnded(group, skillIndex);
        journal_.Add(name() + " end");
    }
    void Reset() { calls_ = 0; }

private:
    Varnel::Skills::SkillRoutine Routine(int frames) {
        for (int i = 1; i <= frames; ++i) {
            if (!quiet) journal_.Add(name() + " step");
            co_yield static_cast<float>(i);
        }
    }

    Journal& journal_;
    std::vector<S> answers_;
    std::size_t calls_ = 0;
};

// The root as the skills see it: its 8-bit frame counter; the app is not quitting.
struct SkillHost : Brivo::RunHost {
    std::uint8_t frame = 1;
    std::uint8_t ByteFrameCounter() const override { return frame; }
    // The root's frame step: 1, 2, ..., 127, 1, ...; never 0.
    void NextFrame() {
        const unsigned next = frame + 1u;
        frame = static_cast<std::uint8_t>((next & 127u) + ((next >> 7) & 1u));
    }
};

class SkillRig : public ::testing::Test {
protected:
    void SetUp() override {
        holder = engine::SceneObject::Create("Skills");
        executer = holder->AddComponent<Varnel::Skills::SkillExecuter>();
    }
    void TearDown() override {
        executer->KillAllSkills();
        engine::SceneObject::DestroyImmediate(holder);
    }

    std::shared_ptr<ScriptedSkill> Skill(const std::string& name, std::vector<S> answers = {S::Done}, Mode mode = Mode::None) {
        auto s = std::make_shared<ScriptedSkill>(journal, name, std::move(answers));
        s->executionMode = mode;
        return s;
    }
    static Varnel::Skills::SkillGroup Group(std::vector<std::shared_ptr<ScriptedSkill>> skills,
                                            Brivo::Enums::ITEMACTION action = Brivo::Enums::ITEMACTION::OnActivate) {
        Varnel::Skills::SkillGroup g;
        g.Action = action;
        for (auto& s : skills) g.Skills.push_back(s);
        return g;
    }
    static std::shared_ptr<Brivo::ItemAsset> Item(std::vector<Varnel::Skills::SkillGroup> groups,
                                                  Brivo::Enums::GLOBALTYPE type = Brivo::Enums::GLOBALTYPE::Skill_Magnet) {
        auto item = std::make_shared<Brivo::ItemAsset>();
        item->globalType = type;
        item->SkillGroups = std::move(groups);
        return item;
    }
    std::shared_ptr<Varnel::Skills::ItemAssetActivations> Start(const std::shared_ptr<Brivo::ItemAsset>& item) {
        return executer->ActivateNewItemAssetSkills(item, Brivo::Enums::ITEMACTION::OnActivate, nullptr, std::nullopt,
                                                    Varnel::Skills::SkillData::None);
    }
    // One frame: the root's counter moves on (1..127, never 0), then the executer steps.
    void Frame() {
        host.NextFrame();
        ++journal.frame;
        executer->Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    SkillHost host;
    runtest::RunHostScope hostScope{host};
    testing_support::LogCapture log;
    Journal journal;
    engine::SceneObject* holder = nullptr;
    Varnel::Skills::SkillExecuter* executer = nullptr;
};

}  // namespace skilltest
