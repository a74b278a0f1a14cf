# The game: one library per folder, each declaring the folders it uses (the build.includes
# test holds every folder to its list: an include of a folder not listed fails it, naming the
# link to add here).
#
# The folders are ordered from the bottom up (docs/architecture.md): a file includes only its
# own folder and those below it; build.includes fails on any other include, naming the file
# and the order. cmake/include_order_debts.txt would list includes still accepted against it
# while they are removed; it lists none. Each folder links only the one below it, and so
# reaches all below, never one above. passline_game stands for them all.
passline_folder_order(cmake/include_order_debts.txt
                      audio session ads_analytics rewards opponents passing shot level content)
passline_module(game_audio         audio         pl_runtime)
passline_module(game_session       session       pl_runtime game_audio)
passline_module(game_ads_analytics ads_analytics pl_runtime game_session)
passline_module(game_rewards       rewards       pl_runtime game_ads_analytics)
passline_module(game_opponents     opponents     pl_runtime game_rewards)
passline_module(game_passing       passing       pl_runtime game_opponents)
passline_module(game_shot          shot          pl_runtime game_passing)
passline_module(game_level         level         pl_runtime nlohmann_json::nlohmann_json game_shot)
passline_module(game_content       content       pl_runtime nlohmann_json::nlohmann_json game_level)
passline_group(passline_game game_content game_session game_level game_passing game_shot game_opponents game_rewards
               game_ads_analytics game_audio)
