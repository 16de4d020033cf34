/* The entry point under the name emscripten 3.1.6 calls: its runtime starts the wasm export
 * "main", while clang 16 names a main(argc, argv) "__main_argc_argv" (the newer convention,
 * whose runtime side came after 3.1.6). Toolchain shim of the web build. */
int __main_argc_argv(int argc, char** argv);

__attribute__((export_name("main"), used)) int snoozle_web_main(int argc, char** argv) {
    return __main_argc_argv(argc, argv);
}
