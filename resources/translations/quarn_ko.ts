<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>QObject</name>
    <message>
        <source>Delete game</source>
        <translation>게임 삭제</translation>
    </message>
    <message>
        <source>Do you want to delete game?</source>
        <translation>게임을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>QUARN EXIT</source>
        <translation>QUARN 종료</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>예</translation>
    </message>
    <message>
        <source>No</source>
        <translation>아니요</translation>
    </message>
</context>
<context>
    <name>PatchProgress</name>
    <message>
        <source>Preparing</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>Decompressing</source>
        <translation>압축 해제 중</translation>
    </message>
    <message>
        <source>Checking files</source>
        <translation>파일 확인 중</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>취소됨</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1초</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1분 %2초</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1시간 %2분</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>%1/s</source>
        <translation>%1/초</translation>
    </message>
    <message>
        <source>%1 left</source>
        <translation>%1 남음</translation>
    </message>
</context>
<context>
    <name>QGamePage</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Install cancelled. What was downloaded is kept: installing again resumes it.</source>
        <translation>설치를 취소했습니다. 받은 파일은 남아 있어 다시 설치하면 이어서 받습니다.</translation>
    </message>
    <message>
        <source>Last played %1</source>
        <translation>최근 플레이 %1</translation>
    </message>
    <message>
        <source>Played for %1 min</source>
        <translation>플레이 시간 %1분</translation>
    </message>
    <message>
        <source>Played for %1 h %2 min</source>
        <translation>플레이 시간 %1시간 %2분</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>일시 정지</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>이어 받기</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>점검 중</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>플레이 중</translation>
    </message>
    <message>
        <source>Starting</source>
        <translation>시작 중</translation>
    </message>
    <message>
        <source>This game is under maintenance.</source>
        <translation>이 게임은 점검 중입니다.</translation>
    </message>
    <message>
        <source>Until %1</source>
        <translation>%1까지</translation>
    </message>
</context>
<context>
    <name>QGameCardItem</name>
    <message>
        <source>Installed</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>설치 안 됨</translation>
    </message>
    <message>
        <source>Under maintenance</source>
        <translation>점검 중</translation>
    </message>
</context>
<context>
    <name>ConclusionPage</name>
    <message>
        <source>Cancel install</source>
        <translation>설치 취소</translation>
    </message>
    <message>
        <source>Installation finished.</source>
        <translation>설치가 끝났습니다.</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>준비 중</translation>
    </message>
    <message>
        <source>Installing game</source>
        <translation>게임 설치 중</translation>
    </message>
</context>
<context>
    <name>QGameLibraryCard</name>
    <message>
        <source>My Games</source>
        <translation>내 게임</translation>
    </message>
</context>
<context>
    <name>QGameSideTree</name>
    <message>
        <source>Play</source>
        <translation>플레이</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Game Home</source>
        <translation>게임 홈</translation>
    </message>
    <message>
        <source>Create Desktop Shortcut</source>
        <translation>바탕 화면 바로 가기 만들기</translation>
    </message>
    <message>
        <source>Delete Game</source>
        <translation>게임 삭제</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Do you want to exit TIRN7?</source>
        <translation>QUARN을 종료하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>QGameLibrary</name>
    <message>
        <source>%1year %2month %3day</source>
        <translation>%1년 %2월 %3일</translation>
    </message>
    <message>
        <source>%1 days ago</source>
        <translation>%1일 전</translation>
    </message>
    <message>
        <source>%1 hours ago</source>
        <translation>%1시간 전</translation>
    </message>
    <message>
        <source>%1 minutes ago</source>
        <translation>%1분 전</translation>
    </message>
    <message>
        <source>just now</source>
        <translation>방금</translation>
    </message>
</context>
</TS>
