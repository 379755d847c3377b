/* Stands in for a configuration tool: takes a while, then writes its arguments to <its path>.ran.
 */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int main(int argc, char** argv) {
  char path[MAX_PATH + 8] = "";
  GetModuleFileNameA(NULL, path, MAX_PATH);
  Sleep(200);

  FILE* report = fopen(strcat(path, ".ran"), "w");
  if (report == NULL) return 1;
  for (int index = 1; index < argc; ++index) fprintf(report, "[%s]", argv[index]);
  return fclose(report);
}
