// Leaks one block on purpose: the sanitizer run starts with it to learn
// whether LeakSanitizer can work here at all (it cannot where the process may
// not stop its own threads, as under some ptrace restrictions).

int main()
{
    int* volatile lost = new int[8];
    lost[0] = 1;
    lost = nullptr;
    return 0;
}
