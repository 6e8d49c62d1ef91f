#pragma once
// The runner framework's translation table: one tab-separated text, one line per text id and one
// column per language. Loading a language scans the text once and keeps only where each cell starts
// and how long it is; a lookup copies that one cell out. One shared instance, main thread only.
//
// Text layout: a header line (key cell, then the language names), a line of native names, then one
// line per ID in value order. A cell is found by counting tabs from its line's start; a backslash
// followed by 'n' inside a text stands for a line break. A carriage return before a line feed is
// ignored, and so is a line feed that ends the text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel {

class Loc {
public:
    // The line index of a text in the table.
    enum class ID : std::int32_t {
        loc_none, txt_chests, txt_open_for, txt_free, txt_open_now_caps, txt_single_run_bonuses,
        txt_all_characters, txt_character, txt_stunts, txt_save_me_caps, txt_daily_challenges, txt_perfect,
        txt_selected, txt_hero_championship, txt_collect_more_score_until_time_is_up, txt_time_left_arg,
        txt_total_score, txt_prize, txt_log_in_rewards, txt_resets_in_arg, txt_day,
        txt_log_in_5_days_in_a_week_to_get_the_amazing_super_chest, txt_journal, txt_complete_mission_arg,
        txt_run, txt_next_mission, txt_next, txt_mission, txt_your_reward, txt_reward, txt_mission_arg,
        txt_give_up, txt_yes_caps, txt_no, txt_are_you_sure_you_want_to_quit, txt_are_you_enjoying_quillo_run,
        txt_yes, txt_not_really, txt_settings, txt_music, txt_effects, txt_shop, txt_run_and_get_arg,
        txt_get_for_run_or_unlock, txt_techo_kid_bundle, txt_unlock_new_character, txt_log_roll, txt_level,
        txt_max_points_c_t, txt_tap_to_proceed, txt_value_arg, txt_upgrade_arg, txt_win_coins, txt_free_spins,
        txt_free_spin, txt_mission_caps, txt_reach_the_mission_to_get_the_reward, txt_character_unlocked_caps,
        txt_claim, txt_character_unlocked, txt_collect_energy, txt_site_unlocked, txt_language,
        txt_not_enough_coins, txt_get_free_coins, txt_out_of_energy, txt_collect_energy_in_free_run,
        txt_free_run_caps, txt_more_energy_in, txt_reach_the_mission_to_get_the_reward_sl,
        txt_restore_purchases, txt_or, txt_max_energy, txt_you_win, txt_update_is_available,
        txt_a_new_version_of_the_game_is_available, txt_update, txt_replay_missions_to_get_more_stars,
        txt_chapter, txt_collect_tokens, txt_collect_letters, txt_perform_stunts, txt_collect,
        txt_collect_to_run, txt_reach_distance, txt_collect_spider_tokens, txt_get_for_run_arg, txt_unlock_arg,
        txt_open_now_sl, txt_collect_reward, txt_unlock, txt_upgrade, txt_maxed, txt_reach_mission_to_unlock,
        txt_save_me, txt_tap_to_glide, txt_get_additional_points, txt_go, txt_new_challenges_in, txt_great_job,
        txt_your_rank, txt_mission_colon, txt_run_bonus, txt_mission_complete, txt_try_again, txt_near_miss,
        txt_run_and_get, txt_finished, txt_time_left, txt_you, txt_resets_in, txt_day_, txt_collect_reward_arg,
        txt_complete_mission, txt_restart, txt_beat_your_highscore, txt_chapter_, txt_open, txt_free_run,
        txt_close, txt_open_now, txt_opens_in, txt_stunt_championship, txt_reach_mission_to_unlock_arg,
        txt_unlocks_in, txt_level_arg, txt_level_1, txt_max_points, txt_max_points_x, txt_upgrade_,
        txt_free_spins_in, txt_free_run_distance, txt_championship, txt_perform_stunts_until_time_is_up,
        txt_beat_your_best_score, txt_high_scores, txt_get_stunt_points, character_Yolvar, stunt_log_roll,
        stunt_triple_threat, stunt_soaring_eagle, character_cor_vell, stunt_hail_to_the_masses,
        stunt_get_to_the_choppa, stunt_queen_of_the_world, character_robo_kid, stunt_chillax_kid,
        stunt_nunchaku_kid, stunt_vitruvian_kid, character_tech_kid, stunt_low_trajectory, stunt_scooterang,
        stunt_orbital_dash, character_space_cowgirl, stunt_hi_yo_scooter, stunt_stellar_boost,
        stunt_sharpscooter, character_sword_kid, stunt_bladespin, stunt_bravura_blade, stunt_domination,
        character_Yolvar_other, character_Yolvar_other2, character_Yolvar_other3, character_Yolvar_other4,
        character_Yolvar_other5, txt_unlock_location, txt_notifications, txt_spin, character_boo, stunt_boo_1,
        stunt_boo_2, stunt_boo_3, character_lick, stunt_lick_1, stunt_lick_2, stunt_lick_3, Site_Streets,
        Site_Rooftops, Site_StormDrain, Site_Fruitmarket, Site_SpiderLair, Site_RobotFactory, Site_MagicForest,
        Shop_Offer_1_dsc, Shop_Offer_1_name, Shop_FreeItem_1_name, Shop_Item_1_name, Shop_Item_2_name,
        Shop_Item_3_name, Not_free_Bonus, Not_tournament_over, Not_Get_your_reward, Not_free_chest_is_open,
        Not_Free_spins_available, txt_tos, txt_privacy_policy, txt_please_select_your_age,
        txt_improve_your_experience, txt_we_are_aiming, txt_play, txt_accept, txt_deny, txt_age_gate_txt,
        txt_user_data_txt, txt_personalized_ads, txt_best_score, stunt_classic_Yolvar_1,
        stunt_classic_Yolvar_2, stunt_classic_Yolvar_3, txt_no_internet_connection, txt_ok,
        character_Yolvar_other6, txt_keep_running_offer, txt_one_free_revive, txt_lawkeeper_offer,
        txt_caped_Yolvar, txt_hero_league_offer, txt_super_zib_outfits, txt_disable_ads_offer,
        txt_all_ads_removed_from_game, character_Yolvar_other7, character_Yolvar_other8,
        character_Yolvar_other9, txt_all_ads_removed, txt_keep_running, txt_buy_for, txt_revive,
        txt_plus_max_energy, txt_get, Site_SpaceStation, character_no_of_steel, character_Yolvar_other10,
        character_fire_zib, character_earth_zib, character_ice_zib, character_wind_zib, txt_vip_membership,
        txt_disable_all_ads, txt_no_additional_payments, txt_start, txt_days_free_then, txt_arg_per_arg_arg,
        txt_length_months, txt_length_weeks, txt_length_years, txt_subscription_terms_ios,
        txt_subscription_terms_android, txt_unlock_all_characters, txt_any_used_portion, txt_free_trial,
        txt_daily_vip_reward, txt_enjoy_your_daily, LAST
    };

    struct OffsetLen {
        std::int32_t offset = -1;  // -1: no entry (override table)
        std::int16_t len = 0;
        std::uint8_t needsFormatting = 0;  // the cell holds a backslash
    };

    static std::shared_ptr<Loc> instance;

    std::string allTranslations;
    std::string allTranslationsOverride;
    // One per identifier line of the loaded language; empty while none is loaded.
    std::vector<OffsetLen> translationOffsetLens;
    std::vector<OffsetLen> translationOffsetLensOverride;
    std::vector<std::string> listLanguages;            // 1-based by position
    std::vector<std::string> listLanguageNativeNames;  // same order
    int loadedLang = 0;                                // 1-based; 0 = none
    int loadedLangOverride = 0;

    // Makes a table from the translation text and makes it the shared instance; no language is
    // loaded yet. A second call replaces the first instance after an error line.
    static std::shared_ptr<Loc> instantiate(const std::string& text);

    // Indexes column `id` (1-based). An id outside the table, or a column with a broken line, is
    // reported and the language loaded so far stays.
    void loadLang(int id);
    // Case-insensitive match of a language name; false when absent.
    bool setActiveLang(const std::string& name);
    // The 1-based index of the exact name, 0 when absent.
    int getLangId(const std::string& name) const;
    // The index of the device's system language, 1 when the table does not have it.
    int getSystemLanguageId() const;
    // The name of language id (1-based), or "?" when out of range.
    std::string getLangName(int id) const;
    bool isLangIdAvailable(int id) const;
    // Empty when id is past the last language; id must be at least 1.
    std::string getLanguageNativeName(int id) const;
    int getLangIDNative(const std::string& native) const;

    // Empty for loc_none or when there is no table.
    static std::string getString(ID stringID);
    // The loaded language's text of the line; the id's own name when the table has no such line
    // or no language is loaded, so a missing text shows which one it is.
    std::string getString(std::int32_t stringId) const;

    // A second table whose lines each start with the index of the line they replace.
    void setLangOverridesText(const std::string& text);
    void loadLangOverrides();

    // The enumeration name of an id ("txt_play"); empty outside the enumeration.
    static std::string_view IdName(ID id);
    // The id of an enumeration name; loc_none when there is none.
    static ID IdFromName(std::string_view name);
    // The number of identifier lines of the table.
    int LineCount() const { return lineCount_; }

private:
    static int CountLines(const std::string& text);

    std::string CellText(const std::string& table, const OffsetLen& entry) const;

    int lineCount_ = 0;  // counted once: the table text does not change after creation
};

}  // namespace Varnel
