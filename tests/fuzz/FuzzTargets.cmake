# The fuzz programs and the folders (from the source tree) that seed each one's corpus.
set(LONGSHOT_FUZZ_TARGETS fuzz_catalogue fuzz_ad_settings fuzz_store_links fuzz_levels fuzz_sounds fuzz_script fuzz_text)
set(LONGSHOT_FUZZ_SEEDS_fuzz_catalogue content/data)
set(LONGSHOT_FUZZ_SEEDS_fuzz_ad_settings content/data)
set(LONGSHOT_FUZZ_SEEDS_fuzz_store_links content/data)
set(LONGSHOT_FUZZ_SEEDS_fuzz_script tests/app/scripts tests/fuzz/seeds/script)
set(LONGSHOT_FUZZ_SEEDS_fuzz_levels content/data/levels)
set(LONGSHOT_FUZZ_SEEDS_fuzz_sounds content/data)
set(LONGSHOT_FUZZ_SEEDS_fuzz_text tests/fuzz/seeds/text)
