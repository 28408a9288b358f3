@echo off
rem Makes the demo universe of Cat's-Claw in the folder demo beside this
rem file: the jump-vector table catsclaw.dat and a synthetic universe
rem (xyplan.dat, planet.nm), made by the two data tools. Run again, it makes
rem the same three files anew; reports and maps in the folder stay.
rem Double-clicked, its window waits for a key before it closes.
setlocal
set "here=%~dp0"
set "demo=%here%demo"
set status=0
if not exist "%demo%\" mkdir "%demo%"
if not exist "%demo%\" (
  echo The folder %demo% could not be made.
  set status=1
  goto end
)
"%here%catsclaw-table.exe" --force "%demo%\catsclaw.dat"
if errorlevel 1 (
  set status=1
  goto end
)
"%here%catsclaw-universe.exe" --force --out "%demo%"
if errorlevel 1 (
  set status=1
  goto end
)
echo The demo universe is in %demo%
echo Start Cat's-Claw there:  cd /d "%demo%"  and then  ..\catsclaw.exe

:end
rem Explorer starts a double-clicked script as cmd /c ""its full path" ":
rem only then does the window close with the script, so only then it waits.
setlocal EnableDelayedExpansion
set "started=!cmdcmdline!"
if not defined started goto done
call set "others=%%started:%~f0=%%"
if "!others!"=="!started!" goto done
echo.
pause
:done
endlocal & exit /b %status%
