<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>HV::MessengerUI::HomeMinWidget</name>
    <message>
        <source>online</source>
        <translation>접속</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::MyFriendTreeChild</name>
    <message>
        <source>Online</source>
        <translation>온라인</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>자리 비움</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>다른 용무 중</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>게임 중</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>오프라인</translation>
    </message>
    <message>
        <source>Go Homepage</source>
        <translation>홈페이지 가기</translation>
    </message>
    <message>
        <source>Start Game</source>
        <translation>게임 시작</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::MyFriendTree</name>
    <message>
        <source>Send Message</source>
        <translation>메시지 보내기</translation>
    </message>
    <message>
        <source>Add Favorite</source>
        <translation>즐겨찾기 추가</translation>
    </message>
    <message>
        <source>Release Favorite</source>
        <translation>즐겨찾기 해제</translation>
    </message>
    <message>
        <source>Move Category</source>
        <translation>그룹 이동</translation>
    </message>
    <message>
        <source>Copy Category</source>
        <translation>그룹 복사</translation>
    </message>
    <message>
        <source>Remove from Category</source>
        <translation>그룹에서 빼기</translation>
    </message>
    <message>
        <source>View Timeline</source>
        <translation>타임라인 보기</translation>
    </message>
    <message>
        <source>Blocking Friend</source>
        <translation>친구 차단</translation>
    </message>
    <message>
        <source>Remove Friend</source>
        <translation>친구 삭제</translation>
    </message>
    <message>
        <source>Remove?</source>
        <translation>친구를 삭제할까요?</translation>
    </message>
    <message>
        <source>Friend remove confirm</source>
        <translation>친구 삭제 확인</translation>
    </message>
    <message>
        <source>Invite multi chatting</source>
        <translation>여러 명과 대화하기</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>중복</translation>
    </message>
    <message>
        <source>duplicate category. Retry.</source>
        <translation>이미 있는 그룹 이름입니다. 다시 입력해 주세요.</translation>
    </message>
</context>
<context>
    <name>MyFriendTree</name>
    <message>
        <source>FAVORITE</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>FRIENDS</source>
        <translation>친구</translation>
    </message>
    <message>
        <source>NEW CATEGORY</source>
        <translation>새 그룹</translation>
    </message>
    <message>
        <source>No NickName</source>
        <translation>닉네임 없음</translation>
    </message>
    <message>
        <source>%1 minute ago</source>
        <translation>%1분 전</translation>
    </message>
    <message>
        <source>%1 hour ago</source>
        <translation>%1시간 전</translation>
    </message>
    <message>
        <source>%1 day ago</source>
        <translation>%1일 전</translation>
    </message>
    <message>
        <source>%1 month ago</source>
        <translation>%1개월 전</translation>
    </message>
    <message>
        <source>%1 year ago</source>
        <translation>%1년 전</translation>
    </message>
    <message>
        <source>10years more ago</source>
        <translation>10년 이상 전</translation>
    </message>
</context>
<context>
    <name>FriendTree</name>
    <message>
        <source>FAVORITE</source>
        <translation>즐겨찾기</translation>
    </message>
    <message>
        <source>Favorites there is no friend.</source>
        <translation>즐겨찾기한 친구가 없습니다.</translation>
    </message>
    <message>
        <source>Drag to add afriend.</source>
        <translation>친구를 끌어다 놓아 추가하세요.</translation>
    </message>
    <message>
        <source>No NickName</source>
        <translation>닉네임 없음</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::MyFriendTreeHeader</name>
    <message>
        <source>Move up category</source>
        <translation>그룹 위로 이동</translation>
    </message>
    <message>
        <source>Move down category</source>
        <translation>그룹 아래로 이동</translation>
    </message>
    <message>
        <source>Rename category</source>
        <translation>그룹 이름 바꾸기</translation>
    </message>
    <message>
        <source>Remove category</source>
        <translation>그룹 삭제</translation>
    </message>
    <message>
        <source>New category</source>
        <translation>새 그룹 만들기</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendMyWidget</name>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>No friends yet.</source>
        <translation>아직 친구가 없습니다.</translation>
    </message>
    <message>
        <source>Please check the recommended friends.</source>
        <translation>추천 친구를 확인해 보세요.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::CategoryWidget</name>
    <message>
        <source>FRIEND</source>
        <translation>친구</translation>
    </message>
    <message>
        <source>Creating Chat</source>
        <translation>대화방 만들기</translation>
    </message>
    <message>
        <source>Add to Friends</source>
        <translation>친구 추가</translation>
    </message>
    <message>
        <source>Manager blocked Friend</source>
        <translation>차단 친구 관리</translation>
    </message>
    <message>
        <source>Show Online Friends</source>
        <translation>접속한 친구만 보기</translation>
    </message>
    <message>
        <source>Show All Friends</source>
        <translation>모든 친구 보기</translation>
    </message>
    <message>
        <source>Messenger Setting</source>
        <translation>메신저 설정</translation>
    </message>
    <message>
        <source>Recommend a Friend Show</source>
        <translation>추천 친구 보기</translation>
    </message>
    <message>
        <source>Recommend a Friend Close</source>
        <translation>추천 친구 닫기</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::ProfileWidget</name>
    <message>
        <source>Online</source>
        <translation>온라인</translation>
    </message>
    <message>
        <source>Away</source>
        <translation>자리 비움</translation>
    </message>
    <message>
        <source>Busy</source>
        <translation>다른 용무 중</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>게임 중</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>오프라인</translation>
    </message>
    <message>
        <source>No NickName</source>
        <translation>닉네임 없음</translation>
    </message>
</context>
</TS>
