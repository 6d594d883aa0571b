-- Data this script destroys or may lose: 1
--   copy may fail: [dbo].[OrderLines].[Qty]: converted to smallint: values outside the range of smallint fail
--     batch 38 (line 157): insert into [dbo].[OrderLines] (

-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)
-- and the end rolls the open transaction back instead of committing it.
set xact_abort on
go

if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard
go

create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)
go

if (@@trancount = 0) begin transaction
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 16)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 23)
if exists (select * from #DBVeltrixGuard) set noexec on
go

use [shop2]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (8, 30)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (10, 37)
if exists (select * from #DBVeltrixGuard) set noexec on
go


sp_dropextendedproperty 
  @name = N'MS_Description',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (12, 45)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_unbindrule '[Customers].[Status]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (14, 56)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_unbindrule '[Orders].[State]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (16, 63)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop rule [dbo].[r_status]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (18, 70)
if exists (select * from #DBVeltrixGuard) set noexec on
go


select 
  [OrderID],
  [OrderNo],
  [Qty]
into [_TmpTable_2]
from [dbo].[OrderLines]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (20, 78)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]
  drop constraint [FK_Lines_Orders]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (22, 90)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[OrderLines]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (24, 98)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [bob].[Customers] (
  [Id] [int] not null,
  [Note] [varchar](100) null
)
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (26, 105)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [OrderNo] [int] not null,
  [Qty] [smallint] null
) on [ARCHIVE]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (28, 115)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create rule r_status as @s in ('A', 'B')
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (30, 126)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls OFF
set quoted_identifier OFF
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (32, 133)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;1 as select 1
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (34, 141)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure NumProc;2 as select 2
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (36, 148)
if exists (select * from #DBVeltrixGuard) set noexec on
go

-- Values this copy may lose:
--   [Qty] [int] null -> [smallint] null: values outside the range of smallint fail
insert into [dbo].[OrderLines] (
  [OrderID],
  [OrderNo],
  [Qty]
)
select
  [OrderID],
  [OrderNo],
  Convert([smallint], [Qty])
from _TmpTable_2
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (38, 155)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Customers].[Status]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (40, 173)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_status]', '[Orders].[State]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (42, 180)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]  add
  constraint [FK_Lines_Orders] foreign key
  (
    [OrderNo],
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderNo],
    [OrderID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (44, 187)
if exists (select * from #DBVeltrixGuard) set noexec on
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N'Our customers',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (46, 202)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [_TmpTable_2]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (48, 214)
if exists (select * from #DBVeltrixGuard) set noexec on
go

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (50, 221)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set noexec off
go

if exists (select * from #DBVeltrixGuard)
begin
  declare @batch int, @line int
  select @batch = [Batch], @line = [Line] from #DBVeltrixGuard
  while (@@trancount > 0) rollback
  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction is rolled back.', 16, 1, @batch, @line)
end
drop table #DBVeltrixGuard
set xact_abort off
go

